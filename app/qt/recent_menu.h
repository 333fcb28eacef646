// File › Recent: one action per remembered model above the Clear entry, kept
// in the user's settings between runs.
#pragma once

#include <QMenu>
#include <QObject>
#include <QString>

#include "session/recent_models.h"

namespace prismet {

// The settings key of the list (alternating model and support paths).
inline constexpr const char* kRecentModelsKey = "files/recent";

class RecentMenu final : public QObject {
    Q_OBJECT

public:
    // `menu` already holds a separator and Clear; the entries go above them.
    explicit RecentMenu(QMenu* menu, QObject* parent = nullptr);

    const RecentModels& entries() const { return list_; }
    // Puts the pair first and saves the list.
    void add(const RecentModel& entry);
    void remove(const RecentModel& entry);
    void clear();
    // The actions of the entries, newest first.
    QList<QAction*> entryActions() const { return actions_; }

Q_SIGNALS:
    void chosen(const prismet::RecentModel& entry);

private:
    void rebuild();
    void save() const;

    QMenu* menu_;
    QList<QAction*> actions_;
    RecentModels list_;
};

}  // namespace prismet
