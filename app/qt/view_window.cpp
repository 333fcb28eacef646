// The view window: its scroll bars and the hand-over of finished images.
#include "app/qt/view_window.h"

#include <QGridLayout>
#include <algorithm>

#include "app/qt/view_canvas.h"
#include "app/view_input.h"
#include "display/frame_buffers.h"

namespace prismet {

namespace {

// The scroll command of a scroll-bar action; page steps and jumps to the ends
// are commands that change nothing.
ScrollCommand commandOf(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            return ScrollCommand::lineUp;
        case QAbstractSlider::SliderSingleStepAdd:
            return ScrollCommand::lineDown;
        case QAbstractSlider::SliderPageStepSub:
            return ScrollCommand::pageUp;
        case QAbstractSlider::SliderPageStepAdd:
            return ScrollCommand::pageDown;
        case QAbstractSlider::SliderMove:
            return ScrollCommand::sliderTrack;
        default:
            return ScrollCommand::endScroll;
    }
}

QScrollBar* makeBar(Qt::Orientation orientation, QWidget* parent) {
    auto* bar = new QScrollBar(orientation, parent);
    bar->setRange(0, kScrollRangeMax);
    bar->setSingleStep(1);
    bar->setPageStep(10);
    bar->setTracking(true);
    bar->setFocusPolicy(Qt::NoFocus);
    return bar;
}

}  // namespace

ViewWindow::ViewWindow(Scene& scene, RedrawEvent& redraw, QWidget* parent)
    : QWidget(parent),
      scene_(scene),
      redraw_(redraw),
      canvas_(new ViewCanvas(scene, redraw, this)),
      horizontal_(makeBar(Qt::Horizontal, this)),
      vertical_(makeBar(Qt::Vertical, this)) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(canvas_, 0, 0);
    layout->addWidget(vertical_, 0, 1);
    layout->addWidget(horizontal_, 1, 0);
    connect(canvas_, &ViewCanvas::turned, this, &ViewWindow::setScrollPositions);
    for (QScrollBar* bar : {horizontal_, vertical_}) {
        connect(bar, &QAbstractSlider::actionTriggered, this,
                [this, bar](int action) { onScrollAction(bar, action); });
    }
}

QWidget* ViewWindow::canvas() const { return canvas_; }

void ViewWindow::setClassicMouse(bool classic) { canvas_->setClassicMouse(classic); }

bool ViewWindow::classicMouse() const { return canvas_->classicMouse(); }

void ViewWindow::setUpAxis(UpAxis up) { canvas_->setUpAxis(up); }

UpAxis ViewWindow::upAxis() const { return canvas_->upAxis(); }

void ViewWindow::setModelPick(std::function<bool(int x, int y)> pick) {
    canvas_->setModelPick(std::move(pick));
}

void ViewWindow::setLeftClick(std::function<void(int x, int y)> click) {
    canvas_->setLeftClick(std::move(click));
}

void ViewWindow::setOverlay(std::function<std::vector<QPointF>()> overlay) {
    canvas_->setOverlay(std::move(overlay));
}

void ViewWindow::updateOverlay() { canvas_->update(); }

void ViewWindow::setScrollPositions(int turnAngle, int tiltAngle) {
    horizontal_->setValue(turnAngle);
    vertical_->setValue(tiltAngle);
}

// Runs before the bar applies the action: the angle decides where the thumb
// ends up, so a page step or a jump leaves it where the angle is.
void ViewWindow::onScrollAction(QScrollBar* bar, int action) {
    const ScrollAxis axis = bar == horizontal_ ? ScrollAxis::turn : ScrollAxis::tilt;
    const ScrollCommand command = commandOf(action);
    const int before = bar->value();
    const std::optional<int> thumb = scrollStep(scene_, axis, command, bar->sliderPosition(), redraw_);
    if (thumb) {
        bar->setSliderPosition(*thumb);
    } else if (command != ScrollCommand::sliderTrack) {
        bar->setSliderPosition(before);
    }
}

// A canvas larger than the largest window the renderer draws whole gets that
// largest picture at its lower-left corner; the rest keeps the background.
ClientRect ViewWindow::clientRect() const {
    const QSize size = canvas_->clientSize();
    return {0, 0, std::min(size.width(), kMaxWindowWidth), std::min(size.height(), kMaxWindowHeight)};
}

void ViewWindow::fillRect(const ClientRect& rect, std::uint32_t colour) {
    const QSize size = canvas_->clientSize();
    const int left = std::max(rect.xLeft, 0);
    const int bottom = std::max(rect.yBottom, 0);
    const int width = std::min(rect.xRight, size.width()) - left;
    const int height = std::min(rect.yTop, size.height()) - bottom;
    if (width <= 0 || height <= 0) return;
    const QRgb rgb = 0xFF000000u | (colour & 0xFFFFFFu);  // opaque, as a window pixel
    if (fill_.width() != width || fill_.height() != height || fill_.pixel(0, 0) != rgb) {
        // Never written once posted: the GUI may hold it.
        fill_ = QImage(width, height, QImage::Format_RGB32);
        fill_.fill(rgb);
    }
    postImage(fill_, {left, bottom});
}

// Rows arrive bottom-up in blue, green, red order; the copy is flipped so that
// its last row is the window's bottom row.
void ViewWindow::transferImage(const FrameImage& image) {
    if (image.bits == nullptr || image.width <= 0 || image.height <= 0) return;
    const QImage bottomUp(image.bits, image.width, image.height, 3 * image.width, QImage::Format_BGR888);
    // Converted first, then flipped in place: one copy of a large image, not two.
    postImage(bottomUp.convertToFormat(QImage::Format_RGB32).mirrored(false, true));
}

PixelTarget ViewWindow::directTarget() {
    const ClientRect rect = clientRect();
    const int width = rect.xRight - rect.xLeft;
    const int height = rect.yTop - rect.yBottom;
    if (width <= 0 || height <= 0) return {};
    if (frame_.width() != width || frame_.height() != height || !frame_.isDetached()) {
        frame_ = QImage(width, height, QImage::Format_RGB32);
        if (frame_.isNull()) return {};  // out of memory: the frame goes the usual way
    }
    // Row 0 of the target is the window's bottom row, the image's last.
    return {frame_.scanLine(height - 1), width, height, -static_cast<std::ptrdiff_t>(frame_.bytesPerLine()),
            4};
}

// A frame smaller than the window (it was resized meanwhile) fills only the
// image's lower-left part, which is all that is shown.
void ViewWindow::directTransferDone(int imageWidth, int imageHeight) {
    const int width = std::min(imageWidth, frame_.width());
    const int height = std::min(imageHeight, frame_.height());
    if (width <= 0 || height <= 0) return;
    if (width == frame_.width() && height == frame_.height()) {
        postImage(frame_);
    } else {
        postImage(frame_.copy(0, frame_.height() - height, width, height));
    }
}

void ViewWindow::showImage(const QImage& image, QPoint lowerLeft) {
    canvas_->setImage(image, lowerLeft);
    ++imageCount_;
    Q_EMIT imageShown();
}

void ViewWindow::postImage(QImage image, QPoint lowerLeft) {
    QMetaObject::invokeMethod(
        this, [this, image = std::move(image), lowerLeft] { showImage(image, lowerLeft); },
        Qt::QueuedConnection);
}

QImage ViewWindow::shownImage() const { return canvas_->image(); }

}  // namespace prismet
