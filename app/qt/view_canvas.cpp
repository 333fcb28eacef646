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
    imageLowerLeft_ = lowerLeft;
    update();
}

QSize ViewCanvas::clientSize() const {
    const std::lock_guard lock(sizeMutex_);
    return size_;
}

// Draws what the DrawThread delivered last and nothing else: asking for a
// frame here would make every frame ask for the next one.
void ViewCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (image_.isNull()) return;
    painter.drawImage(QPoint(imageLowerLeft_.x(), height() - imageLowerLeft_.y() - image_.height()), image_);
}

void ViewCanvas::resizeEvent(QResizeEvent* event) {
    {
        const std::lock_guard lock(sizeMutex_);
        size_ = event->size();
    }
    redraw_.post();
}

void ViewCanvas::showEvent(QShowEvent*) { redraw_.post(); }

void ViewCanvas::mousePressEvent(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    if (button == Qt::MiddleButton) {
        setFocus(Qt::MouseFocusReason);
        const QPoint at = event->position().toPoint();
        turnDrag_.start(at.x(), at.y());
        turning_ = true;
        return;
    }
    if (button != Qt::LeftButton && button != Qt::RightButton) return;
    setFocus(Qt::MouseFocusReason);
    if (button == Qt::RightButton) redraw_.post();
    dragStart_ = upward(event->position().toPoint());
    dragButton_ = button;
    dragging_ = false;
}

// A zoom or pan drag moves nothing until it ends; the move only decides that
// this is a drag. A middle-button drag turns at once, frame by frame.
void ViewCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (turning_) {
        const QPoint at = event->position().toPoint();
        const auto [turn, tilt] = turnDrag_.moveTo(at.x(), at.y());
        if (turn != 0 || tilt != 0) {
            const ViewAngles angles = turnBy(scene_, turn, tilt);
            redraw_.post();
            Q_EMIT turned(angles.turnAngle, angles.tiltAngle);
        }
    }
    if (dragButton_ == Qt::NoButton || dragging_) return;
    const QPoint moved = upward(event->position().toPoint()) - dragStart_;
    dragging_ = moved.manhattanLength() >= QApplication::startDragDistance();
}

void ViewCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        turning_ = false;
        return;
    }
    if (event->button() != dragButton_) return;
    const QPoint end = upward(event->position().toPoint());
    if (dragging_ || (end - dragStart_).manhattanLength() >= QApplication::startDragDistance()) {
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
    const QPoint at = upward(event->position().toPoint());
    const double w = std::min(width(), kMaxWindowWidth);
    const double h = std::min(height(), kMaxWindowHeight);
    zoomAbout(scene_, wheelZoomFactor(delta),
              {static_cast<double>(at.x()), static_cast<double>(at.y()), w, h});
    redraw_.post();
    event->accept();
}

}  // namespace prismet
