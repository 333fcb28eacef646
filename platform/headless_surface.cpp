// The headless view surface and its PNG snapshot.
#include "platform/headless_surface.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

#include "platform/block_average.h"
#include "platform/large_block.h"
#include "platform/png_file.h"

namespace prismet {

namespace {

// Zeroed memory the system hands over untouched: the first transfer is the
// first pass over it.
std::uint8_t* zeroedBytes(std::size_t bytes) {
    void* block = allocateLargeBlock(bytes);
    // A null block for 0 bytes is a valid empty window; for any other size it means that memory
    // ran out.
    if (block == nullptr && bytes != 0) throw std::bad_alloc();
    return static_cast<std::uint8_t*>(block);
}

}  // namespace

// The sizes are clamped first because window_ is computed from them: a negative width cast to
// size_t would ask for an enormous block. This relies on width_ and height_ being declared before
// window_. The deleter keeps the byte count, since releaseLargeBlock needs the size that was
// allocated.
HeadlessSurface::HeadlessSurface(int width, int height, bool keepImages)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      window_(zeroedBytes(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3),
              BlockRelease{static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3}),
      keepImages_(keepImages) {}

ClientRect HeadlessSurface::clientRect() const { return {0, 0, width_, height_}; }

void HeadlessSurface::fillRect(const ClientRect& rect, std::uint32_t colour) {
    const std::lock_guard lock(mutex_);
    // Recorded before clipping, so a rectangle wholly outside the window still changes
    // lastFillColour.
    fillColour_ = colour;
    // Clipping a span of -10 to 20 against a window 100 wide leaves columns 0 to 19. A rectangle
    // outside the window ends with its start at or past its end, and the loops do not run.
    const int x0 = std::max(rect.xLeft, 0);
    const int x1 = std::min(rect.xRight, width_);
    const int y0 = std::max(rect.yBottom, 0);
    const int y1 = std::min(rect.yTop, height_);
    for (int y = y0; y < y1; ++y) {
        std::uint8_t* p = window_.get() + (static_cast<std::size_t>(y) * width_ + x0) * 3;
        for (int x = x0; x < x1; ++x, p += 3) {
            // The low byte of the colour word is blue: 0x00FF8000 is stored as 00, 80, FF.
            p[0] = static_cast<std::uint8_t>(colour);
            p[1] = static_cast<std::uint8_t>(colour >> 8);
            p[2] = static_cast<std::uint8_t>(colour >> 16);
        }
    }
}

void HeadlessSurface::BlockRelease::operator()(std::uint8_t* block) const { releaseLargeBlock(block, bytes); }

void HeadlessSurface::transferImage(const FrameImage& image) {
    const std::lock_guard lock(mutex_);
    ++transferCount_;
    const int w = std::max(image.width, 0);
    const int h = std::max(image.height, 0);
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 3;
    // An image without bits still counts as a transfer and forgets the last image, but the window
    // keeps its picture.
    if (image.bits == nullptr) {
        image_.clear();
        imageWidth_ = imageHeight_ = 0;
        return;
    }
    // Without keepImages_ the bits are dropped while the size is still recorded, so lastImage can
    // return an empty vector with a nonzero size.
    if (keepImages_) image_.assign(image.bits, image.bits + rowBytes * static_cast<std::size_t>(h));
    imageWidth_ = w;
    imageHeight_ = h;
    // Lower-left corners coincide; the image's surplus rows and columns are cut off.
    const auto cols = static_cast<std::size_t>(std::min(w, width_));
    const int rows = std::min(h, height_);
    for (int y = 0; y < rows; ++y) {
        // The two row lengths differ: an image 120 wide in a window 100 wide advances 360 bytes
        // per row in the source and 300 in the window, and copies 300.
        std::memcpy(window_.get() + static_cast<std::size_t>(y) * width_ * 3,
                    image.bits + static_cast<std::size_t>(y) * rowBytes, cols * 3);
    }
}

// The caller holds the surface lock of its renderer, as for transferImage;
// the window's own lock is taken until directTransferDone.
PixelTarget HeadlessSurface::directTarget() {
    // An empty target is returned without taking the lock, so directTransferDone may follow only a
    // target with bits.
    if (keepImages_ || window_ == nullptr) return {};
    // Stays locked after the return, so the same thread must call directTransferDone, and calling
    // another locking method before that would deadlock.
    mutex_.lock();
    return {window_.get(), width_, height_, static_cast<std::ptrdiff_t>(width_) * 3};
}

void HeadlessSurface::directTransferDone(int imageWidth, int imageHeight) {
    // Runs under the lock that directTarget took, which is why none is taken here.
    ++transferCount_;
    image_.clear();
    imageWidth_ = std::max(imageWidth, 0);
    imageHeight_ = std::max(imageHeight, 0);
    mutex_.unlock();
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
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 3;
    std::vector<std::uint8_t> rgb(rowBytes * static_cast<std::size_t>(height_));
    // The window keeps rows bottom-up; pictures are stored top row first.
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* src = window_.get() + static_cast<std::size_t>(y) * rowBytes;
        std::uint8_t* dst = rgb.data() + static_cast<std::size_t>(height_ - 1 - y) * rowBytes;
        for (std::size_t x = 0; x < rowBytes; x += 3) {
            dst[x] = src[x + 2];
            dst[x + 1] = src[x + 1];
            dst[x + 2] = src[x];
        }
    }
    return rgb;
}

std::vector<std::uint8_t> HeadlessSurface::windowRgbAveraged(int factor) const {
    // Delegates before locking, because windowRgb takes the same non-recursive mutex.
    if (factor <= 1) return windowRgb();
    const std::lock_guard lock(mutex_);
    // Division drops the remainder: a 101 x 50 window with factor 4 gives 25 x 12 pixels, leaving
    // out one column at the right and two rows at the top. The stride below stays that of the full
    // window so that rows still line up.
    const int width = width_ / factor;
    const int height = height_ / factor;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    averageBgrBlocks(window_.get(), static_cast<std::ptrdiff_t>(width_) * 3, width, height, factor,
                     rgb.data());
    return rgb;
}

// Straight from the window's bottom-up rows: a large window is not copied.
int writeWindowPng(const HeadlessSurface& surface, const std::string& path, std::string* error) {
    // Held until the file is written, so drawing into the surface waits for the disk.
    const std::lock_guard lock(surface.mutex_);
    return writePngBgr(path, surface.width_, surface.height_, surface.window_.get(), true, error);
}

}  // namespace prismet
