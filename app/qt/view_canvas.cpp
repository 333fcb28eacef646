// Painting the last image, the zoom, pan and turn drags and the wheel.
#include "app/qt/view_canvas.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "app/view_input.h"
#include "display/frame_buffers.h"

namespace prismet {

ViewCanvas::ViewCanvas(Scene& scene, RedrawEvent& redraw, QWidget* parent)
    : QWidget(parent), scene_(scene), redraw_(redraw) {
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ViewCanvas::setImage(const QImage& image, QPoint lowerLeft) {
    image_ = image;
    image_.setDevicePixelRatio(devicePixelRatioF());
    imageLowerLeft_ = lowerLeft;
    update();
}

QSize ViewCanvas::clientSize() const {
    const std::lock_guard lock(sizeMutex_);
    return size_;
}

bool ViewCanvas::storeClientSize(QSize size) {
    const std::lock_guard lock(sizeMutex_);
    if (size_ == size) return false;
    size_ = size;
    return true;
}

int ViewCanvas::dragDistance() const {
    return qRound(QApplication::startDragDistance() * devicePixelRatioF());
}

// Draws what the DrawThread delivered last and nothing else: asking for a
// frame here would make every frame ask for the next one. The image carries
// the device pixel ratio, so it is drawn pixel for pixel, not scaled up.
void ViewCanvas::paintEvent(QPaintEvent*) {
    // A move to a screen of another pixel ratio changes the device size
    // without a resize event.
    if (storeClientSize(deviceSize())) redraw_.post();
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (image_.isNull()) return;
    const qreal ratio = image_.devicePixelRatio();
    const int top = deviceSize().height() - imageLowerLeft_.y() - image_.height();
    painter.drawImage(QPointF(imageLowerLeft_.x() / ratio, top / ratio), image_);
}

void ViewCanvas::resizeEvent(QResizeEvent*) {
    storeClientSize(deviceSize());
    redraw_.post();
}

void ViewCanvas::showEvent(QShowEvent*) { redraw_.post(); }

void ViewCanvas::mousePressEvent(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    if (button == Qt::MiddleButton) {
        setFocus(Qt::MouseFocusReason);
        const QPoint at = devicePoint(event->position());
        turnDrag_.start(at.x(), at.y());
        turning_ = true;
        return;
    }
    if (button != Qt::LeftButton && button != Qt::RightButton) return;
    setFocus(Qt::MouseFocusReason);
    if (button == Qt::RightButton) redraw_.post();
    dragStart_ = upward(event->position());
    dragButton_ = button;
    dragging_ = false;
}

// A zoom or pan drag moves nothing until it ends; the move only decides that
// this is a drag. A middle-button drag turns at once, frame by frame.
void ViewCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (turning_) {
        const QPoint at = devicePoint(event->position());
        const auto [turn, tilt] = turnDrag_.moveTo(at.x(), at.y());
        if (turn != 0 || tilt != 0) {
            const ViewAngles angles = turnBy(scene_, turn, tilt);
            redraw_.post();
            Q_EMIT turned(angles.turnAngle, angles.tiltAngle);
        }
    }
    if (dragButton_ == Qt::NoButton || dragging_) return;
    const QPoint moved = upward(event->position()) - dragStart_;
    dragging_ = moved.manhattanLength() >= dragDistance();
}

void ViewCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        turning_ = false;
        return;
    }
    if (event->button() != dragButton_) return;
    const QPoint end = upward(event->position());
    if (dragging_ || (end - dragStart_).manhattanLength() >= dragDistance()) {
        if (dragButton_ == Qt::LeftButton) {
            zoomDrag(scene_, dragStart_.y(), end.y(), redraw_);
        } else {
            panDrag(scene_, dragStart_.x(), dragStart_.y(), end.x(), end.y(), redraw_);
        }
    }
    dragButton_ = Qt::NoButton;
    dragging_ = false;
}

void ViewCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    redraw_.post();
}

// The zoom centre is where the pointer is within the frame, which is drawn
// from the lower-left corner and no larger than the renderer draws.
void ViewCanvas::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        event->ignore();
        return;
    }
    const QPoint at = upward(event->position());
    const QSize device = deviceSize();
    const double w = std::min(device.width(), kMaxWindowWidth);
    const double h = std::min(device.height(), kMaxWindowHeight);
    zoomAbout(scene_, wheelZoomFactor(delta),
              {static_cast<double>(at.x()), static_cast<double>(at.y()), w, h});
    redraw_.post();
    event->accept();
}

}  // namespace prismet
