// The zoom and pan dialog: zoom factor by number or slider,
// a relative pan step, and show all.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "app/zoom_pan_logic.h"

namespace Ui {
class ZoomPanDialog;
}

namespace prismet {

class ZoomPanDialog : public QDialog {
    Q_OBJECT
public:
    // `showAll` runs measureSceneExtents while no drawing pass can run: the
    // frame window passes one that holds its drawing lock around the call.
    ZoomPanDialog(Scene& scene, std::function<void()> showAll, QWidget* parent = nullptr);
    ~ZoomPanDialog() override;

    // Runs the dialog modally (menu command 341, View › Zoom and Pan). The caller redraws
    // the view afterwards, whatever the result.
    static void run(QWidget* parent, Scene& scene, std::function<void()> showAll);

    // OK: zoom, pan step, shown box and pan offset, then the dialog closes.
    void accept() override;

private:
    void zoomEdited(const QString& text);
    void sliderMoved(int position);
    void showAllClicked();

    std::unique_ptr<Ui::ZoomPanDialog> ui_;
    Scene& scene_;
    std::function<void()> showAll_;
    ZoomPanSession session_;
};

}  // namespace prismet
