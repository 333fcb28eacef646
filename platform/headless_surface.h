// A view surface without a window: keeps what a window of a given size would
// show, the last transferred image and the last fill colour, in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/view_surface.h"

namespace prismet {

class HeadlessSurface final : public ViewSurface {
public:
    // A window of width x height pixels (negative sizes count as 0), black
    // until something is drawn. With `keepImages` each transferred image is
    // also copied whole for lastImage().
    HeadlessSurface(int width, int height, bool keepImages = false);

    ClientRect clientRect() const override;
    void fillRect(const ClientRect& rect, std::uint32_t colour) override;
    void transferImage(const FrameImage& image) override;
    // The window's own memory, unless whole images are kept.
    PixelTarget directTarget() override;
    void directTransferDone(int imageWidth, int imageHeight) override;

    int width() const { return width_; }
    int height() const { return height_; }
    // Number of images transferred so far.
    int transferCount() const;
    // A copy of the last transferred image (empty bits before the first one,
    // and always without `keepImages`).
    std::vector<std::uint8_t> lastImage(int& imageWidth, int& imageHeight) const;
    std::optional<std::uint32_t> lastFillColour() const;
    // What the window shows: 8-bit RGB, rows top-down, 3 * width bytes each.
    std::vector<std::uint8_t> windowRgb() const;
    // The same with every factor x factor block of the window averaged into
    // one pixel (platform/block_average.h), width / factor by height / factor
    // pixels: the picture of a window drawn factor times larger.
    std::vector<std::uint8_t> windowRgbAveraged(int factor) const;

private:
    friend int writeWindowPng(const HeadlessSurface& surface, const std::string& path, std::string* error);

    int width_;
    int height_;
    mutable std::mutex mutex_;
    // Blue, green, red per pixel as the transferred images hold them, rows
    // bottom-up. Untouched memory reads as zero, so a window never drawn
    // costs no pass over it.
    struct BlockRelease {
        std::size_t bytes;
        void operator()(std::uint8_t* block) const;
    };
    std::unique_ptr<std::uint8_t, BlockRelease> window_;
    bool keepImages_;
    std::vector<std::uint8_t> image_;
    int imageWidth_ = 0;
    int imageHeight_ = 0;
    int transferCount_ = 0;
    std::optional<std::uint32_t> fillColour_;
};

// Writes what the surface's window shows as an 8-bit RGB PNG. Returns 0, or 1
// with the reason in `error` when the file cannot be written.
int writeWindowPng(const HeadlessSurface& surface, const std::string& path, std::string* error = nullptr);

}  // namespace prismet
