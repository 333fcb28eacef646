// The Section panel's controls, keys and figures.
#include "app/qt/section_dock.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>
#include <cstring>

#include "app/qt/figure_text.h"

namespace prismet {

namespace {

// The figures follow the plane this long after it last moved, so that a
// slider drawn across a large model does not measure every step.
constexpr int kFiguresDelayMs = 120;
// The view's angles are polled at this interval while the plane faces the viewer, since turning
// the view then changes the cut without any control here being touched.
constexpr int kViewWatchMs = 250;
constexpr int kWheelNotch = 120;  // angleDelta of one notch

// The combo box's entries, in order.
constexpr SectionMode kModes[] = {SectionMode::x, SectionMode::y, SectionMode::z, SectionMode::facing};

}  // namespace

// Builds the controls with their start values before connecting them, so that setting up does not
// already cut the scene. The panel starts hidden and inactive until setActive(true). The two
// shortcuts belong to the parent rather than the dock, so the bracket keys work without the focus
// being in the panel.
SectionDock::SectionDock(Scene& scene, RedrawEvent& redraw, QWidget* wheelSource, QWidget* parent)
    : QDockWidget(tr("Section"), parent),
      scene_(scene),
      redraw_(redraw),
      axis_(new QComboBox),
      slider_(new QSlider(Qt::Horizontal)),
      place_(new QDoubleSpinBox),
      keepAbove_(new QCheckBox(tr("Keep the part above"))),
      figures_(new QLabel),
      figuresDue_(new QTimer(this)),
      viewWatch_(new QTimer(this)),
      forward_(new QShortcut(QKeySequence(Qt::Key_BracketRight), parent)),
      back_(new QShortcut(QKeySequence(Qt::Key_BracketLeft), parent)) {
    // QMainWindow saves and restores a dock's place by its object name, so changing it loses
    // stored layouts.
    setObjectName(QStringLiteral("sectionDock"));
    // Must keep the order of kModes, because chosenMode() and showSection() translate between the
    // two by index.
    axis_->addItems({tr("Across X"), tr("Across Y"), tr("Across Z"), tr("Facing the viewer")});
    axis_->setCurrentIndex(2);  // across z: a part on the printer's bed, cut at a height
    slider_->setRange(0, kSectionSliderSteps);
    place_->setDecimals(4);
    // Typing "12.5" then reports one value when the entry is finished, instead of cutting at 1 and
    // 12 on the way.
    place_->setKeyboardTracking(false);
    figures_->setWordWrap(true);
    figures_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* body = new QWidget;
    auto* form = new QFormLayout;
    form->addRow(tr("Plane:"), axis_);
    form->addRow(tr("Place:"), place_);
    auto* layout = new QVBoxLayout(body);
    layout->addLayout(form);
    layout->addWidget(slider_);
    layout->addWidget(keepAbove_);
    layout->addWidget(figures_);
    layout->addStretch(1);
    setWidget(body);

    // A place along one axis means nothing along another, so a new plane starts in the middle of
    // its own range: from 10 to 30 it starts at 20. The kept side carries over.
    connect(axis_, &QComboBox::currentIndexChanged, this, [this] {
        const SectionRange range = currentRange();
        SectionView s = sceneSection(scene_);
        s.mode = chosenMode();
        s.at = (range.lo + range.hi) / 2;
        apply(s);
    });
    connect(slider_, &QSlider::valueChanged, this, [this](int position) {
        SectionView s = sceneSection(scene_);
        s.at = sectionAtOfSlider(currentRange(), position);
        apply(s);
    });
    connect(place_, &QDoubleSpinBox::valueChanged, this, [this](double at) {
        SectionView s = sceneSection(scene_);
        s.at = at;
        apply(s);
    });
    connect(keepAbove_, &QCheckBox::toggled, this, [this](bool above) {
        SectionView s = sceneSection(scene_);
        s.keepAbove = above;
        apply(s);
    });
    // Each start() restarts the countdown, so a run of quick moves leads to one measurement after
    // the last of them.
    figuresDue_->setSingleShot(true);
    connect(figuresDue_, &QTimer::timeout, this, &SectionDock::updateFigures);
    // Compares with the angles of the last measurement, not of the last tick. While they differ
    // every tick restarts the delay, but a tick is longer than the delay, so the figures still get
    // updated during a long turn.
    connect(viewWatch_, &QTimer::timeout, this, [this] {
        ViewAngles angles;
        {
            const std::lock_guard lock(scene_.mutex);
            angles = scene_.angles;
        }
        if (std::memcmp(&angles, &measuredAngles_, sizeof angles) != 0) figuresDue_->start(kFiguresDelayMs);
    });
    // Enabled only while the section is active, which leaves the bracket keys free otherwise.
    for (QShortcut* key : {forward_, back_}) key->setEnabled(false);
    connect(forward_, &QShortcut::activated, this, [this] { moveBy(1); });
    connect(back_, &QShortcut::activated, this, [this] { moveBy(-1); });
    if (wheelSource != nullptr) wheelSource->installEventFilter(this);
    hide();
}

// A combo box without a selection reports index -1, which falls back to z like an index past the
// table.
SectionMode SectionDock::chosenMode() const {
    const int index = axis_->currentIndex();
    return index >= 0 && index < static_cast<int>(std::size(kModes)) ? kModes[index] : SectionMode::z;
}

// Takes the scene's mutex itself, so call it without holding that lock.
SectionRange SectionDock::currentRange() const {
    // The plane box always shows the section's mode, or the one it will take.
    const std::lock_guard lock(scene_.mutex);
    return sectionRange(chosenMode(), scene_.view.sceneBounds);
}

// Switching on always starts in the middle of the range, with the plane and side the controls
// show. Switching off clears the scene's section and redraws; a measurement still due then finds
// active_ false and just empties the figures.
void SectionDock::setActive(bool active) {
    active_ = active;
    for (QShortcut* key : {forward_, back_}) key->setEnabled(active);
    if (!active) {
        setSceneSection(scene_, {});
        viewWatch_->stop();
        hide();
        redraw_.post();
        return;
    }
    SectionView s;
    s.mode = chosenMode();
    const SectionRange range = currentRange();
    s.at = (range.lo + range.hi) / 2;
    s.keepAbove = keepAbove_->isChecked();
    show();
    apply(s);
}

void SectionDock::scenesModelsChanged() {
    if (!active_) return;
    SectionView s = sceneSection(scene_);
    const SectionRange range = currentRange();
    // The new models may span less than the old: a plane at 40 in a range now ending at 25 moves
    // to 25.
    s.at = std::clamp(s.at, range.lo, range.hi);
    apply(s);
}

// The common end of every change to an active section, whether from a control, a key, the wheel or
// new models. It stores the section, brings all controls into line with it and asks for a redraw,
// while the slower measurement waits for the delay.
void SectionDock::apply(const SectionView& section) {
    setSceneSection(scene_, section);
    showSection(section);
    redraw_.post();
    if (section.mode == SectionMode::facing) {
        viewWatch_->start(kViewWatchMs);
    } else {
        viewWatch_->stop();
    }
    figuresDue_->start(kFiguresDelayMs);
}

void SectionDock::showSection(const SectionView& section) {
    // Without the blockers each setter below would fire its handler, which calls apply() and so
    // comes back here. The place would also be replaced by the spin box's value, rounded to four
    // decimals.
    const QSignalBlocker a(axis_);
    const QSignalBlocker b(slider_);
    const QSignalBlocker c(place_);
    const QSignalBlocker d(keepAbove_);
    for (std::size_t i = 0; i < std::size(kModes); ++i) {
        if (kModes[i] == section.mode) axis_->setCurrentIndex(static_cast<int>(i));
    }
    // Read only after the combo box is set, since currentRange() takes the mode from it.
    const SectionRange range = currentRange();
    // The range goes before the value, because the spin box clamps a value to the range it has at
    // that moment.
    place_->setRange(range.lo, range.hi);
    place_->setSingleStep((range.hi - range.lo) * kSectionStepShare);
    place_->setValue(section.at);
    slider_->setValue(sliderOfSectionAt(range, section.at));
    keepAbove_->setChecked(section.keepAbove);
}

void SectionDock::moveBy(int steps) {
    if (!active_) return;
    apply(movedSection(sceneSection(scene_), currentRange(), steps));
}

void SectionDock::updateFigures() {
    {
        const std::lock_guard lock(scene_.mutex);
        // Noted before the cut is measured, so a turn of the view during the measurement still
        // shows up as a difference at the next tick.
        measuredAngles_ = scene_.angles;
    }
    const std::optional<Section> cut = active_ ? cutOfShownModel(scene_) : std::nullopt;
    if (!cut) {
        figuresText_.clear();
    } else {
        std::string unit;
        if (const std::shared_ptr<const Solid> model = scene_.solidAt(0)) unit = model->unit;
        const QString symbol = unitSymbolText(unit);
        const QString length = figureText(cut->perimeter) + QChar(' ') + symbol;
        const auto loops = static_cast<int>(cut->loops.size());
        if (loops == 0) {
            figuresText_ = tr("The plane does not cut the model.");
        } else if (cut->closed) {
            // The first arg() fills %1 to %3 in one pass and the second fills %4. The length
            // already carries its unit, while the area's unit gets its square sign from the text.
            figuresText_ = tr("Area: %1 %2²\nPerimeter: %3\nLoops: %4")
                               .arg(figureText(cut->area), symbol, length)
                               .arg(loops);
        } else {
            // An open cut encloses nothing, so its perimeter is shown as a plain length and its
            // loops as pieces.
            figuresText_ = tr("The cut is open (the model has holes): no area.\nLength: %1\nPieces: %2")
                               .arg(length)
                               .arg(loops);
        }
    }
    figures_->setText(figuresText_);
}

// The signal is sent only from here, so a listener can tell the user's closing from a
// setActive(false) made by the program.
void SectionDock::closeEvent(QCloseEvent* event) {
    QDockWidget::closeEvent(event);
    setActive(false);
    emit closedByUser();
}

bool SectionDock::eventFilter(QObject* watched, QEvent* event) {
    if (active_ && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if ((wheel->modifiers() & Qt::ShiftModifier) != 0) {
            // Shift turns some mice's vertical wheel into a horizontal one.
            const QPoint delta = wheel->angleDelta();
            // One step per full notch, with the sign giving the direction: 240 moves two steps
            // forward, -120 one back.
            const int notches = (delta.y() != 0 ? delta.y() : delta.x()) / kWheelNotch;
            if (notches != 0) moveBy(notches);
            // Consumes the event, so the watched widget does not also act on a Shift+wheel turn;
            // without Shift the wheel passes through to it.
            return true;
        }
    }
    return QDockWidget::eventFilter(watched, event);
}

}  // namespace prismet
