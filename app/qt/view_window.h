// The view window: shows the images the DrawThread renders, turns the model
// with its two scroll bars or a left- or middle-button drag, pans with a
// right-button drag, zooms with the wheel (the classic mouse: zooms with a
// left drag and pans with a right one, each on release) and centres on a
// double-clicked point. It never draws a frame itself; it asks for one. As the
// display output's ViewSurface it is called on the DrawThread (under
// the renderer's surface lock): frames are packed or converted into images
// there and shown by a queued call.
#pragma once

#include <QImage>
#include <QPointF>
#include <QScrollBar>
#include <QWidget>
#include <atomic>
#include <functional>
#include <vector>

#include "platform/redraw_event.h"
#include "platform/view_surface.h"
#include "scene/scene.h"
#include "scene/up_axis.h"

namespace prismet {

class ViewCanvas;

class ViewWindow final : public QWidget, public ViewSurface {
    Q_OBJECT

public:
    ViewWindow(Scene& scene, RedrawEvent& redraw, QWidget* parent = nullptr);

    QScrollBar* horizontalBar() const { return horizontal_; }
    QScrollBar* verticalBar() const { return vertical_; }
    // The client area the frames are drawn for.
    QWidget* canvas() const;

    // Moves the thumbs without counting a scroll step.
    void setScrollPositions(int turnAngle, int tiltAngle);
    // Asks the DrawThread for a frame.
    void requestFrame() { redraw_.post(); }
    // The mouse the canvas follows (see ViewCanvas).
    void setClassicMouse(bool classic);
    bool classicMouse() const;
    void setUpAxis(UpAxis up);
    UpAxis upAxis() const;
    // How a double-click learns whether the model is under the pointer.
    void setModelPick(std::function<bool(int x, int y)> pick);
    // What a left click does and what is marked over the picture (see ViewCanvas).
    void setLeftClick(std::function<void(int x, int y)> click);
    void setOverlay(std::function<std::vector<QPointF>()> overlay);
    // Paints the marks again, over the same picture.
    void updateOverlay();

    // ViewSurface, any thread: the canvas as the client rectangle.
    ClientRect clientRect() const override;
    void fillRect(const ClientRect& rect, std::uint32_t colour) override;
    void transferImage(const FrameImage& image) override;
    // A frame is packed straight into an image of the window's own pixel
    // format, top row first, which the GUI then shows as it is.
    PixelTarget directTarget() override;
    void directTransferDone(int imageWidth, int imageHeight) override;

    // Shows `image` (top row first) with its lower-left corner at `lowerLeft`
    // (window coordinates, y upward). GUI thread only.
    void showImage(const QImage& image, QPoint lowerLeft = {});
    // Hands an image over from any thread; it is shown by a queued call.
    void postImage(QImage image, QPoint lowerLeft = {});
    QImage shownImage() const;
    // Images shown so far.
    int imageCount() const { return imageCount_; }

Q_SIGNALS:
    void imageShown();

private:
    void onScrollAction(QScrollBar* bar, int action);

    Scene& scene_;
    RedrawEvent& redraw_;
    ViewCanvas* canvas_;
    QScrollBar* horizontal_;
    QScrollBar* vertical_;
    int imageCount_ = 0;
    // The image the next frame is packed into, touched only under the
    // renderer's surface lock. Once posted it is shared with the GUI, and the
    // next frame takes a new one.
    QImage frame_;
    // The last plain fill, under the same lock: the empty view is filled
    // again at every pass, and a window-sized image costs a few milliseconds.
    QImage fill_;
};

}  // namespace prismet
