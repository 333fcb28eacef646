// The view window's client: paints the last image, turns mouse drags into
// turns and pans (or, with the classic mouse, zoom and pan on release), a
// double-click into centring and the wheel into zoom about the pointer. Frames are
// drawn at device pixels, so a screen with a device pixel ratio of 2 gets a
// sharp picture of twice the widget's size; every pointer position is taken
// to those pixels before the navigation arithmetic sees it.
#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QWidget>
#include <functional>
#include <mutex>
#include <vector>

#include "app/view_input.h"
#include "platform/redraw_event.h"
#include "scene/scene.h"

class QPainter;

namespace prismet {

class ViewCanvas final : public QWidget {
    Q_OBJECT

public:
    ViewCanvas(Scene& scene, RedrawEvent& redraw, QWidget* parent);

    // `lowerLeft`: where the image's lower-left pixel goes, in device pixels
    // with y upward.
    void setImage(const QImage& image, QPoint lowerLeft);
    const QImage& image() const { return image_; }
    // The client size in device pixels, as the DrawThread reads it (any thread).
    QSize clientSize() const;

    // The classic mouse: a left drag zooms and a right drag pans, each once
    // the button is released. Otherwise a left drag turns the model as a
    // turntable, a right or Shift+left drag pans while it moves and a
    // double-click on the model centres the view there.
    void setClassicMouse(bool classic) { classicMouse_ = classic; }
    bool classicMouse() const { return classicMouse_; }
    // The axis the turntable spins the model about, from the next drag on.
    void setUpAxis(UpAxis up) { upAxis_ = up; }
    UpAxis upAxis() const { return upAxis_; }
    // Whether the last frame shows the model at a device pixel (x, y upward
    // from the bottom row); without it a double-click centres nothing.
    using ModelPick = std::function<bool(int x, int y)>;
    void setModelPick(ModelPick pick) { pick_ = std::move(pick); }
    // A left press and release without a drag between, at a device pixel
    // (x, y upward from the bottom row); the drag still turns the model.
    using LeftClick = std::function<void(int x, int y)>;
    void setLeftClick(LeftClick click) { click_ = std::move(click); }
    // Points to mark over the picture, in device pixels (y upward), joined by
    // a line: painted over the shown image, never into the frame.
    using Overlay = std::function<std::vector<QPointF>()>;
    void setOverlay(Overlay overlay) { overlay_ = std::move(overlay); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

Q_SIGNALS:
    // A drag turned the scene; the scroll bars follow.
    void turned(int turnAngle, int tiltAngle);

private:
    // The widget's size in device pixels, rounded as Qt sizes its back buffer.
    QSize deviceSize() const { return size() * devicePixelRatioF(); }
    // A pointer position in device pixels, y downward.
    QPoint devicePoint(const QPointF& p) const { return (p * devicePixelRatioF()).toPoint(); }
    // A pointer position in device pixels with y upward from the bottom row.
    QPoint upward(const QPointF& p) const {
        const QPoint d = devicePoint(p);
        return {d.x(), deviceSize().height() - 1 - d.y()};
    }
    // The drag threshold, in device pixels.
    int dragDistance() const;
    // True when the size differs from the one stored before.
    bool storeClientSize(QSize size);
    // The size the frames are drawn at: the device size, no larger than the
    // renderer draws.
    QSizeF frameSize() const;
    void startLiveDrag(QMouseEvent* event);
    void moveLiveDrag(QPoint upwardAt);
    // The classic drags: the end position only counts.
    void endClassicDrag(QPoint end);
    void paintOverlay(QPainter& painter);

    Scene& scene_;
    RedrawEvent& redraw_;
    QImage image_;
    QPoint imageLowerLeft_;
    mutable std::mutex sizeMutex_;
    QSize size_;
    QPoint dragStart_;  // shared by both buttons, as the press left it
    Qt::MouseButton dragButton_ = Qt::NoButton;
    bool dragging_ = false;
    TurnDrag turnDrag_;  // the middle button turns as it moves
    bool turning_ = false;
    bool classicMouse_ = false;
    UpAxis upAxis_ = UpAxis::z;
    // The live drags: a turntable turn from the angles at the press, or a pan
    // that follows the pointer from its last position.
    enum class LiveDrag { none, turn, pan };
    LiveDrag live_ = LiveDrag::none;
    TurntableDrag turntable_;
    QPoint panFrom_;
    ModelPick pick_;
    LeftClick click_;
    Overlay overlay_;
};

}  // namespace prismet
