// Tools > Measure in the frame window: clicks on the view become picks and
// points of the measure tool, whose figures go to the facts panel and whose
// points are marked over the picture.
#pragma once

#include <QAction>
#include <QObject>
#include <QPointF>
#include <QString>
#include <functional>
#include <vector>

#include "app/measure_tool.h"
#include "scene/frame_renderer.h"
#include "scene/scene.h"
#include "session/pick_trees.h"

namespace prismet {

class FactsDock;
class ViewWindow;

class MeasureMode final : public QObject {
    Q_OBJECT

public:
    // `note` shows a line in the status bar; `showFacts` shows the facts panel.
    MeasureMode(Scene& scene, ViewWindow* view, FactsDock* facts, std::function<void(const QString&)> note,
                std::function<void()> showFacts, QObject* parent);

    // How the shown picture maps the model (the renderer's shownView); until
    // it is set, clicks pick nothing.
    void setShownView(std::function<ShownView()> shown) { shown_ = std::move(shown); }
    // The checkable action that shows the state (Tools > Measure), and the
    // one that leaves it (Esc), enabled only while measuring.
    void setActions(QAction* toggle, QAction* leave);

    bool active() const { return tool_.active(); }
    void setActive(bool on);
    void toggle() { setActive(!active()); }
    const MeasureTool& tool() const { return tool_; }
    // A click at device pixel (x, y upward from the bottom row).
    void click(int x, int y);
    // A load has ended: its Solids get trees, and the old points go.
    void loadDone();
    // The points as the current picture draws them, in device pixels.
    std::vector<QPointF> markers() const;

Q_SIGNALS:
    // A click was handled and its figures shown (for tests).
    void clickHandled();

private:
    // Asks for the shown Solids' trees and says whether clicks may come.
    void followShown();
    void showPrompt(MeasurePrompt prompt);
    void showFigures();
    // On the GUI thread after the builder finished a tree.
    void treeBuilt();

    Scene& scene_;
    ViewWindow* view_;
    FactsDock* facts_;
    std::function<void(const QString&)> note_;
    std::function<void()> showFacts_;
    std::function<ShownView()> shown_;
    QAction* toggle_ = nullptr;
    QAction* leave_ = nullptr;
    MeasureTool tool_;
    bool waitingForTrees_ = false;
    PickTrees trees_;  // last: its thread stops before the rest goes
};

}  // namespace prismet
