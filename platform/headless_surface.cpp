// The headless view surface and its PNG snapshot.
#include "platform/headless_surface.h"

#include <algorithm>
#include <cstddef>

#include "platform/png_file.h"

namespace prismet {

HeadlessSurface::HeadlessSurface(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      window_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3, 0) {}

ClientRect HeadlessSurface::clientRect() const { return {0, 0, width_, height_}; }

void HeadlessSurface::fillRect(const ClientRect& rect, std::uint32_t colour) {
    const std::lock_guard lock(mutex_);
    fillColour_ = colour;
    const int x0 = std::max(rect.xLeft, 0);
    const int x1 = std::min(rect.xRight, width_);
    const int y0 = std::max(rect.yBottom, 0);
    const int y1 = std::min(rect.yTop, height_);
    for (int y = y0; y < y1; ++y) {
        std::uint8_t* p = window_.data() + (static_cast<std::size_t>(y) * width_ + x0) * 3;
        for (int x = x0; x < x1; ++x, p += 3) {
            p[0] = static_cast<std::uint8_t>(colour >> 16);
            p[1] = static_cast<std::uint8_t>(colour >> 8);
            p[2] = static_cast<std::uint8_t>(colour);
        }
    }
}

void HeadlessSurface::transferImage(const FrameImage& image) {
    const std::lock_guard lock(mutex_);
    ++transferCount_;
    const int w = std::max(image.width, 0);
    const int h = std::max(image.height, 0);
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 3;
    if (image.bits == nullptr) {
        image_.clear();
        imageWidth_ = imageHeight_ = 0;
        return;
    }
    image_.assign(image.bits, image.bits + rowBytes * static_cast<std::size_t>(h));
    imageWidth_ = w;
    imageHeight_ = h;
    // Lower-left corners coincide; the image's surplus rows and columns are cut off.
    const int cols = std::min(w, width_);
    const int rows = std::min(h, height_);
    for (int y = 0; y < rows; ++y) {
        const std::uint8_t* src = image.bits + static_cast<std::size_t>(y) * rowBytes;
        std::uint8_t* dst = window_.data() + static_cast<std::size_t>(y) * width_ * 3;
        for (int x = 0; x < cols; ++x, src += 3, dst += 3) {
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
        }
    }
}

int HeadlessSurface::transferCount() const {
    const std::lock_guard lock(mutex_);
    return transferCount_;
}

std::vector<std::uint8_t> HeadlessSurface::lastImage(int& imageWidth, int& imageHeight) const {
    const std::lock_guard lock(mutex_);
    imageWidth = imageWidth_;
    imageHeight = imageHeight_;
    return image_;
}

std::optional<std::uint32_t> HeadlessSurface::lastFillColour() const {
    const std::lock_guard lock(mutex_);
    return fillColour_;
}

std::vector<std::uint8_t> HeadlessSurface::windowRgb() const {
    const std::lock_guard lock(mutex_);
    std::vector<std::uint8_t> rgb(window_.size());
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 3;
    // The window keeps rows bottom-up; pictures are stored top row first.
    for (int y = 0; y < height_; ++y) {
        const auto src = window_.begin() + static_cast<std::ptrdiff_t>(y * rowBytes);
        std::copy(src, src + static_cast<std::ptrdiff_t>(rowBytes),
                  rgb.begin() + static_cast<std::ptrdiff_t>((height_ - 1 - y) * rowBytes));
    }
    return rgb;
}

// Straight from the window's bottom-up rows: a large window is not copied.
int writeWindowPng(const HeadlessSurface& surface, const std::string& path, std::string* error) {
    const std::lock_guard lock(surface.mutex_);
    return writePngRgb(path, surface.width_, surface.height_, surface.window_.data(), true, error);
}

}  // namespace prismet
