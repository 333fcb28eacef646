// Painting the last image, the drags, the double-click and the wheel.
#include "app/qt/view_canvas.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QWheelEvent>
#include <algorithm>

#include "app/qt/measure_marks.h"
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
    paintOverlay(painter);
}

// The markers and their line over the picture, placed pixel for pixel.
void ViewCanvas::paintOverlay(QPainter& painter) {
    if (!overlay_) return;
    const std::vector<QPointF> points = overlay_();
    if (points.empty()) return;
    const qreal ratio = devicePixelRatioF();
    const int height = deviceSize().height();
    std::vector<QPointF> at;
    at.reserve(points.size());
    for (const QPointF& p : points)
        at.emplace_back((p.x() + 0.5) / ratio, (height - 1 - p.y() + 0.5) / ratio);
    paintMeasureMarks(painter, at);
}

void ViewCanvas::resizeEvent(QResizeEvent*) {
    storeClientSize(deviceSize());
    redraw_.post();
}

void ViewCanvas::showEvent(QShowEvent*) { redraw_.post(); }

QSizeF ViewCanvas::frameSize() const {
    const QSize device = deviceSize();
    return {static_cast<qreal>(std::min(device.width(), kMaxWindowWidth)),
            static_cast<qreal>(std::min(device.height(), kMaxWindowHeight))};
}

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
    live_ = LiveDrag::none;
    if (!classicMouse_) startLiveDrag(event);
}

void ViewCanvas::startLiveDrag(QMouseEvent* event) {
    const bool pan = event->button() == Qt::RightButton || (event->modifiers() & Qt::ShiftModifier) != 0;
    live_ = pan ? LiveDrag::pan : LiveDrag::turn;
    panFrom_ = dragStart_;
    ViewAngles angles;
    {
        const std::lock_guard lock(scene_.mutex);
        angles = scene_.angles;
    }
    // The turntable counts y downward: the negated upward row.
    turntable_.start(angles, dragStart_.x(), -dragStart_.y(), upAxis_);
}

// Past the drag distance, the live drags follow every move; the classic
// ones move nothing until they end. A middle-button drag turns at once.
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
    if (dragButton_ == Qt::NoButton) return;
    const QPoint at = upward(event->position());
    if (!dragging_) dragging_ = (at - dragStart_).manhattanLength() >= dragDistance();
    if (dragging_ && live_ != LiveDrag::none) moveLiveDrag(at);
}

void ViewCanvas::moveLiveDrag(QPoint at) {
    if (live_ == LiveDrag::turn) {
        const ViewAngles angles = turntable_.anglesAt(at.x(), -at.y());
        if (!turnTo(scene_, angles)) return;
        redraw_.post();
        Q_EMIT turned(angles.turnAngle, angles.tiltAngle);
        return;
    }
    const QPoint moved = at - panFrom_;
    if (moved.isNull()) return;
    const QSizeF size = frameSize();
    if (!panBy(scene_, moved.x(), moved.y(), size.width(), size.height())) return;
    panFrom_ = at;
    redraw_.post();
}

void ViewCanvas::endClassicDrag(QPoint end) {
    if (dragButton_ == Qt::LeftButton) {
        zoomDrag(scene_, dragStart_.y(), end.y(), redraw_);
    } else {
        panDrag(scene_, dragStart_.x(), dragStart_.y(), end.x(), end.y(), redraw_);
    }
}

void ViewCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        turning_ = false;
        return;
    }
    if (event->button() != dragButton_) return;
    const QPoint end = upward(event->position());
    if (dragging_ || (end - dragStart_).manhattanLength() >= dragDistance()) {
        if (live_ != LiveDrag::none) {
            moveLiveDrag(end);
        } else {
            endClassicDrag(end);
        }
    } else if (dragButton_ == Qt::LeftButton && click_) {
        click_(dragStart_.x(), dragStart_.y());
    }
    dragButton_ = Qt::NoButton;
    dragging_ = false;
    live_ = LiveDrag::none;
}

// The classic double-click only takes the focus and asks for a frame; the
// viewer's own also centres the view on the model point under the pointer,
// and on the background does nothing more.
void ViewCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPoint at = upward(event->position());
    if (!classicMouse_ && pick_ && pick_(at.x(), at.y())) {
        const QSizeF size = frameSize();
        centreOn(scene_,
                 {static_cast<double>(at.x()), static_cast<double>(at.y()), size.width(), size.height()});
    }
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
    const QSizeF size = frameSize();
    zoomAbout(scene_, wheelZoomFactor(delta),
              {static_cast<double>(at.x()), static_cast<double>(at.y()), size.width(), size.height()});
    redraw_.post();
    event->accept();
}

}  // namespace prismet
