// The view window's client: paints the last image, turns mouse drags into
// zoom, pan and turns, and the wheel into zoom about the pointer.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <mutex>

#include "app/view_input.h"
#include "platform/redraw_event.h"
#include "scene/scene.h"

namespace prismet {

class ViewCanvas final : public QWidget {
    Q_OBJECT

public:
    ViewCanvas(Scene& scene, RedrawEvent& redraw, QWidget* parent);

    // `lowerLeft`: where the image's lower-left pixel goes, y upward.
    void setImage(const QImage& image, QPoint lowerLeft);
    const QImage& image() const { return image_; }
    // The client size as the DrawThread reads it (any thread).
    QSize clientSize() const;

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
    // A middle-button drag turned the scene; the scroll bars follow.
    void turned(int turnAngle, int tiltAngle);

private:
    // Window coordinates with y upward from the bottom edge.
    QPoint upward(const QPoint& p) const { return {p.x(), height() - 1 - p.y()}; }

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
};

}  // namespace prismet
