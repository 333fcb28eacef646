// The Section panel: a dock that cuts the scene open along a plane across x,
// y or z or facing the viewer, moved by its slider, by Shift and the wheel
// over the view, or by the [ and ] keys, with the cut's figures below.
#pragma once

#include <QDockWidget>

#include "app/section_tool.h"
#include "platform/redraw_event.h"
#include "scene/scene.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QShortcut;
class QSlider;
class QTimer;

namespace prismet {

class SectionDock final : public QDockWidget {
    Q_OBJECT

public:
    // `wheelSource` is the widget whose Shift+wheel moves the plane (the view).
    SectionDock(Scene& scene, RedrawEvent& redraw, QWidget* wheelSource, QWidget* parent = nullptr);

    // Cuts the scene (across z through its middle the first time) and shows
    // the panel, or lets the whole scene be drawn again and hides it.
    void setActive(bool active);
    bool active() const { return active_; }
    // The shown models changed: the range and the figures follow.
    void scenesModelsChanged();
    // The figures as the panel shows them, for tests and the clipboard.
    QString figuresText() const { return figuresText_; }

Q_SIGNALS:
    // The panel's own close button switched the section off.
    void closedByUser();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SectionMode chosenMode() const;
    // Where the plane chosen in the panel moves in the scene now.
    SectionRange currentRange() const;
    // The scene takes the panel's plane; the drawing and, soon after, the
    // figures follow.
    void apply(const SectionView& section);
    // The controls show `section` without sending their own signals.
    void showSection(const SectionView& section);
    void moveBy(int steps);
    void updateFigures();

    Scene& scene_;
    RedrawEvent& redraw_;
    bool active_ = false;
    QComboBox* axis_;
    QSlider* slider_;
    QDoubleSpinBox* place_;
    QCheckBox* keepAbove_;
    QLabel* figures_;
    QTimer* figuresDue_;
    QTimer* viewWatch_;  // a plane facing the viewer turns with it
    QShortcut* forward_;
    QShortcut* back_;
    ViewAngles measuredAngles_{};
    QString figuresText_;
};

}  // namespace prismet
