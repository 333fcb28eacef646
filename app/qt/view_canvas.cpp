// Painting the last image and the zoom and pan drags.
#include "app/qt/view_canvas.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "app/view_input.h"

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
    if (button != Qt::LeftButton && button != Qt::RightButton) return;
    setFocus(Qt::MouseFocusReason);
    if (button == Qt::RightButton) redraw_.post();
    dragStart_ = upward(event->position().toPoint());
    dragButton_ = button;
    dragging_ = false;
}

// Nothing moves while dragging; the move only decides that this is a drag.
void ViewCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (dragButton_ == Qt::NoButton || dragging_) return;
    const QPoint moved = upward(event->position().toPoint()) - dragStart_;
    dragging_ = moved.manhattanLength() >= QApplication::startDragDistance();
}

void ViewCanvas::mouseReleaseEvent(QMouseEvent* event) {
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

}  // namespace prismet
