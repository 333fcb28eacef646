// Showing and keeping the recent model list.
#include "app/qt/recent_menu.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include "app/menu_table.h"

namespace prismet {

// Keeps the list in memory, the stored setting and the menu's actions in step. The constructor
// loads the list and builds the actions; each later change edits the list, saves it whole and
// rebuilds the actions. Choosing an entry only emits chosen and leaves the list as it is.
RecentMenu::RecentMenu(QMenu* menu, QObject* parent) : QObject(parent), menu_(menu) {
    std::vector<std::string> pairs;
    for (const QString& path : QSettings().value(kRecentModelsKey).toStringList())
        pairs.push_back(path.toStdString());
    list_ = recentModelsFromPairs(pairs);
    rebuild();
}

void RecentMenu::add(const RecentModel& entry) {
    addRecentModel(list_, entry);
    save();
    rebuild();
}

void RecentMenu::remove(const RecentModel& entry) {
    removeRecentModel(list_, entry);
    save();
    rebuild();
}

void RecentMenu::clear() {
    list_.clear();
    save();
    rebuild();
}

void RecentMenu::save() const {
    QStringList pairs;
    for (const std::string& path : recentModelsToPairs(list_)) pairs << QString::fromStdString(path);
    QSettings().setValue(kRecentModelsKey, pairs);
}

void RecentMenu::rebuild() {
    for (QAction* action : actions_) {
        menu_->removeAction(action);
        // Deferred because a handler of chosen may change the list, and the action being removed
        // is then still emitting its signal.
        action->deleteLater();
    }
    actions_.clear();
    // Read after the old entries are gone, so this is the first fixed action; inserting each entry
    // before it keeps the list's order.
    QAction* before = menu_->actions().isEmpty() ? nullptr : menu_->actions().constFirst();
    int number = 1;
    for (const RecentModel& entry : list_) {
        const QString model = QString::fromStdString(entry.model);
        QString text = QFileInfo(model).fileName();
        if (!entry.support.empty()) {
            text = tr("%1 with %2").arg(text, QFileInfo(QString::fromStdString(entry.support)).fileName());
        }
        // Doubled before the mnemonic is added, so that only the digit's ampersand counts: "a&b"
        // in first place becomes "&1 a&&b".
        text.replace('&', QStringLiteral("&&"));
        // The first nine get their digit as the mnemonic, as desktop programs do.
        if (number <= 9) text = QStringLiteral("&%1 %2").arg(number).arg(text);
        auto* action = new QAction(text, menu_);
        action->setToolTip(entry.support.empty() ? model
                                                 : model + '\n' + QString::fromStdString(entry.support));
        action->setStatusTip(action->toolTip());
        // The entry is captured by value, as the handler may alter the list it came from.
        connect(action, &QAction::triggered, this, [this, entry] { Q_EMIT chosen(entry); });
        menu_->insertAction(before, action);
        actions_ << action;
        ++number;
    }
    for (QAction* action : menu_->actions()) {
        if (action->data().toInt() == kCmdClearRecent) action->setEnabled(!list_.empty());
    }
}

}  // namespace prismet
