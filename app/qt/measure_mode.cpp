// Measuring in the viewer: picks on the GUI thread against trees built on
// their own thread, figures in the facts panel and marks over the picture.
#include "app/qt/measure_mode.h"

#include <QCursor>
#include <QMetaObject>
#include <optional>

#include "app/qt/facts_dock.h"
#include "app/qt/view_window.h"
#include "app/section_tool.h"
#include "scene/pixel_ray.h"
#include "scene/surface_pick.h"

namespace prismet {

MeasureMode::MeasureMode(Scene& scene, ViewWindow* view, FactsDock* facts,
                         std::function<void(const QString&)> note, std::function<void()> showFacts,
                         QObject* parent)
    : QObject(parent),
      scene_(scene),
      view_(view),
      facts_(facts),
      note_(std::move(note)),
      showFacts_(std::move(showFacts)),
      trees_([this] {
          // The callback touches no member itself. It queues treeBuilt() to this object's thread,
          // so the measuring state needs no lock.
          QMetaObject::invokeMethod(
              this, [this] { treeBuilt(); }, Qt::QueuedConnection);
      }) {
    view_->setLeftClick([this](int x, int y) { click(x, y); });
    view_->setOverlay([this] { return markers(); });
}

void MeasureMode::setActions(QAction* toggle, QAction* leave) {
    toggle_ = toggle;
    leave_ = leave;
    if (toggle_ != nullptr) toggle_->setCheckable(true);
    if (leave_ != nullptr) leave_->setEnabled(false);
}

void MeasureMode::setActive(bool on) {
    // The tool changes state first, because the prompt, the markers and active() all read it
    // further down. Clearing waitingForTrees_ makes a treeBuilt() still in the queue return
    // without effect, unless followShown() sets the flag again.
    tool_.setActive(on);
    waitingForTrees_ = false;
    // setChecked() emits toggled() but not triggered(), so showing the state here does not count
    // as a click on the action.
    if (toggle_ != nullptr) toggle_->setChecked(on);
    if (leave_ != nullptr) leave_->setEnabled(on);
    facts_->showMeasure(on);
    if (on) {
        if (showFacts_) showFacts_();
        view_->canvas()->setCursor(Qt::CrossCursor);
        followShown();
    } else {
        trees_.follow({});  // the trees' memory goes back
        view_->canvas()->unsetCursor();
        note_({});
    }
    view_->updateOverlay();
}

void MeasureMode::loadDone() {
    // Outside measuring nothing is built for the new Solids; setActive(true) asks for their trees
    // when measuring begins.
    if (!active()) return;
    tool_.setActive(true);
    facts_->setMeasureFacts({});
    followShown();
    view_->updateOverlay();
}

void MeasureMode::click(int x, int y) {
    if (!active()) return;
    const ShownView shown = shown_ ? shown_() : ShownView{};
    // `trees` must live until the end of this method, since the targets below hold bare pointers
    // into its Solids and trees.
    const PickTrees::Trees trees = trees_.treesFor(scene_.solids());
    if (trees.state != PickTrees::State::ready) {
        // Only a running build is worth waiting for. In any other state that is not ready the flag
        // stays false, and treeBuilt() will not replace the out of memory prompt.
        waitingForTrees_ = trees.state == PickTrees::State::building;
        showPrompt(waitingForTrees_ ? MeasurePrompt::notReady : MeasurePrompt::outOfMemory);
        Q_EMIT clickHandled();
        return;
    }
    std::vector<PickTarget> targets;
    for (const auto& t : trees.trees) targets.push_back({t->solid.get(), &t->tree});
    SurfacePick pick;
    // With a section, only the part it leaves drawn is picked.
    const std::optional<KeptSide> kept = keptSideOf(scene_);
    if (shown.valid) {
        pick = pickSurface(targets, shown.screen, shown.sampleFactor, x, y, kSnapPixels,
                           kept ? &*kept : nullptr);
    }
    // pick.target is an index into `targets`, which was filled in the order of trees.trees, so the
    // same index finds the Solid and its unit. A negative index means that nothing was hit, and
    // the unit stays empty.
    const std::string unit =
        pick.target >= 0 ? trees.trees[static_cast<std::size_t>(pick.target)]->solid->unit : std::string();
    // When the tool does not take the pick, just the prompt changes and the figures already in the
    // panel stay.
    if (tool_.click(pick, unit)) {
        showFigures();
        showPrompt(tool_.prompt());
    } else {
        showPrompt(MeasurePrompt::missed);
    }
    view_->updateOverlay();
    Q_EMIT clickHandled();
}

std::vector<QPointF> MeasureMode::markers() const {
    std::vector<QPointF> points;
    if (!active() || tool_.points().empty() || !shown_) return points;
    const ShownView shown = shown_();
    if (!shown.valid) return points;
    for (const MeasurePoint& p : tool_.points()) {
        const PicturePoint at = pictureOfPoint(shown.screen, shown.sampleFactor, p.point);
        // Unlike the marks painted into an image, these keep the picture's upward y. Whoever
        // paints them top-down has to flip the rows.
        points.emplace_back(at.x, at.y);
    }
    return points;
}

// Asking for the trees also tells how far they are, and the prompt follows: the tool's own when
// ready, otherwise notReady while building and outOfMemory for the rest.
void MeasureMode::followShown() {
    const PickTrees::State state = trees_.treesFor(scene_.solids()).state;
    waitingForTrees_ = state == PickTrees::State::building;
    showPrompt(state == PickTrees::State::ready ? tool_.prompt()
               : waitingForTrees_               ? MeasurePrompt::notReady
                                                : MeasurePrompt::outOfMemory);
}

void MeasureMode::showPrompt(MeasurePrompt prompt) {
    note_(QString::fromStdString(measurePromptText(prompt)));
}

void MeasureMode::showFigures() { facts_->setMeasureFacts(tool_.facts(FactsDock::measureFormat())); }

void MeasureMode::treeBuilt() {
    if (!active() || !waitingForTrees_) return;
    // This may run once for each finished tree. With two Solids, the call for the first can still
    // find the state building and returns; a later call shows the prompt.
    if (trees_.treesFor(scene_.solids()).state == PickTrees::State::building) return;
    waitingForTrees_ = false;
    showPrompt(tool_.prompt());
}

}  // namespace prismet
