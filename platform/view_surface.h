// The view surface: what the display output needs from the view window
// (its client rectangle, a colour fill, the transfer of a finished image).
#pragma once

#include <cstddef>
#include <cstdint>

namespace prismet {

// Window coordinates: x to the right, y upward from the bottom edge; xLeft and
// yBottom inclusive, xRight and yTop exclusive.
struct ClientRect {
    std::int32_t xLeft = 0;
    std::int32_t yBottom = 0;
    std::int32_t xRight = 0;
    std::int32_t yTop = 0;
};

// A 24-bit image: 3 bytes per pixel in the order blue, green, red; rows of
// exactly 3 * width bytes, stored bottom-up (row 0 is the window's bottom row).
// The bits belong to the caller and are valid only during the call.
struct FrameImage {
    const std::uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
};

// Memory of a surface that a frame can be packed straight into: width x
// height pixels, row y (counted from the bottom) at bits + y * stride, so a
// picture stored top row first has a negative stride. A pixel is 3 bytes,
// blue, green, red, or with bytesPerPixel 4 the word 0xFFRRGGBB.
struct PixelTarget {
    std::uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
    int bytesPerPixel = 3;
};

// Implemented by the desktop view window and by the headless surface. The
// display output makes every call while holding its renderer's surface lock
// (display/frame_transfer.h).
class ViewSurface {
public:
    virtual ~ViewSurface() = default;
    virtual ClientRect clientRect() const = 0;
    // Fills `rect` (clipped to the window) with the colour word 0x00RRGGBB.
    virtual void fillRect(const ClientRect& rect, std::uint32_t colour) = 0;
    // Shows `image` with its lower-left pixel at the window's lower-left
    // corner; whatever lies beyond the window is cut off.
    virtual void transferImage(const FrameImage& image) = 0;
    // A surface that keeps its picture in memory of its own may offer that
    // memory: the display output then packs the frame's window part straight
    // into it and calls directTransferDone with the frame's size, in place of
    // transferImage. Saves a pass over the picture; by default none is offered.
    virtual PixelTarget directTarget() { return {}; }
    virtual void directTransferDone(int /*imageWidth*/, int /*imageHeight*/) {}
};

}  // namespace prismet
