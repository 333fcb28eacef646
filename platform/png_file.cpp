// PNG output through libpng, tuned for speed: rendered pictures are mostly
// flat areas, which zlib's fastest level already packs well.
#include "platform/png_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>

namespace prismet {

namespace {

// Encodes 8-bit pixels as PNG through libpng, either to a file or into a byte vector. The public
// functions choose a Layout and pass it to writePng or encodePng, which check the input and own
// the libpng structures, while writeRows does the encoding they share. A libpng error goes to
// onError, which stores its text in the ErrorText of that owner and jumps back into writeRows; the
// result 1 then makes the owner clean up and report.
struct Layout {
    int channels;
    bool bgr;  // blue, green, red in memory
};

// A plain array needs neither allocation nor destructor, so it can be filled just before a
// longjmp. It lives in the caller of writeRows and is still valid after the jump.
struct ErrorText {
    char text[200];
};

// libpng requires that an error handler does not return. Text beyond 199 characters is cut off.
[[noreturn]] void onError(png_structp png, png_const_charp message) {
    auto* error = static_cast<ErrorText*>(png_get_error_ptr(png));
    std::snprintf(error->text, sizeof error->text, "%s", message);
    png_longjmp(png, 1);
}

// Warnings do not stop the encoding; the empty handler keeps libpng from printing them to stderr.
void onWarning(png_structp, png_const_charp) {}

// Where the encoded bytes go: a file, or memory that grows as they come.
struct Sink {
    // writeRows uses the file when it is set and the vector otherwise.
    std::FILE* file = nullptr;
    std::vector<std::uint8_t>* bytes = nullptr;
};

// No C++ object with a destructor is alive when png_error leaves this frame.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    // The flag delays png_error until the catch block is finished, since a longjmp out of the
    // handler would skip the end of the exception's handling.
    bool full = false;
    try {
        bytes->insert(bytes->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        full = true;
    }
    if (full) png_error(png, "out of memory");
}

// Memory has nothing to flush, but passing null instead would make libpng install its default
// flush, which treats the io pointer as a FILE.
void flushNothing(png_structp) {}

// libpng reports errors by longjmp back into this frame, so nothing here has a
// destructor. Returns 0, or 1 with the reason in `error`.
int writeRows(png_structp png, png_infop info, Sink sink, int width, int height, const std::uint8_t* pixels,
              bool bottomUp, Layout layout) {
    // Returns 0 when first called and 1 when onError jumps back, so it must precede the libpng
    // calls that can fail.
    if (setjmp(png_jmpbuf(png)) != 0) return 1;
    if (sink.file != nullptr) {
        png_init_io(png, sink.file);
    } else {
        png_set_write_fn(png, sink.bytes, appendBytes, flushNothing);
    }
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 layout.channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    // Level 1 without row filters: several times faster than the default
    // adaptive filtering at level 6; filters would cost more time than the
    // few per cent of file size they save on rendered pictures.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    // Compressed data reaches the sink in pieces of up to 64 KB, which means fewer writes.
    png_set_compression_buffer_size(png, 1 << 16);
    png_write_info(png, info);
    // The swap happens in libpng's own copy of each row, so the caller's pixels stay unchanged and
    // the file holds RGB.
    if (layout.bgr) png_set_bgr(png);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(layout.channels);
    for (int y = 0; y < height; ++y) {
        // PNG stores the top row first: with height 4 and bottomUp, y = 0 reads row 3.
        const int row = bottomUp ? height - 1 - y : y;
        png_write_row(png, pixels + static_cast<std::size_t>(row) * rowBytes);
    }
    png_write_end(png, info);
    return 0;
}

int reportTo(std::string* error, const std::string& reason) {
    // Callers may pass null when they do not want the reason. The constant result lets them return
    // this call directly.
    if (error != nullptr) *error = reason;
    return 1;
}

int writePng(const std::string& path, int width, int height, const std::uint8_t* pixels, bool bottomUp,
             Layout layout, std::string* error) {
    auto fail = [error](const std::string& reason) { return reportTo(error, reason); };
    // Checked before the file is opened, so an empty image leaves an existing file untouched.
    if (width <= 0 || height <= 0 || pixels == nullptr) return fail("empty image");
    ErrorText reason{};
    // onError gets &reason back through png_get_error_ptr, so reason must outlive png.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &reason, onError, onWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // Covers a failure of either creation call; destroying a null png does nothing.
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return fail("out of memory");
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        // Copied at once, because later calls may change errno.
        const std::string text = std::strerror(errno);
        png_destroy_write_struct(&png, &info);
        return fail(text);
    }
    const int failed = writeRows(png, info, Sink{file, nullptr}, width, height, pixels, bottomUp, layout);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the last buffered bytes, so a full disk may show up only here, after
    // writeRows has succeeded.
    const bool closed = std::fclose(file) == 0;
    if (failed == 0 && closed) return 0;
    const std::string text = failed != 0 ? reason.text : std::strerror(errno);
    std::error_code ignored;
    // A path naming a device or pipe is left in place; only a regular file is removed.
    if (std::filesystem::is_regular_file(path, ignored))
        std::filesystem::remove(path, ignored);  // no half picture
    return fail(text);
}

int encodePng(int width, int height, const std::uint8_t* pixels, bool bottomUp, Layout layout,
              std::vector<std::uint8_t>& bytes, std::string* error) {
    // Cleared before the checks so that a rejected image also leaves it empty, and because
    // appendBytes only adds at the end.
    bytes.clear();
    if (width <= 0 || height <= 0 || pixels == nullptr) return reportTo(error, "empty image");
    ErrorText reason{};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &reason, onError, onWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return reportTo(error, "out of memory");
    }
    const int failed = writeRows(png, info, Sink{nullptr, &bytes}, width, height, pixels, bottomUp, layout);
    png_destroy_write_struct(&png, &info);
    if (failed == 0) return 0;
    // Drops the part that was encoded before the error.
    bytes.clear();
    return reportTo(error, reason.text);
}

}  // namespace

int encodePngRgb(int width, int height, const std::uint8_t* rgb, bool bottomUp,
                 std::vector<std::uint8_t>& bytes, std::string* error) {
    return encodePng(width, height, rgb, bottomUp, {3, false}, bytes, error);
}

int encodePngRgba(int width, int height, const std::uint8_t* rgba, bool bottomUp,
                  std::vector<std::uint8_t>& bytes, std::string* error) {
    return encodePng(width, height, rgba, bottomUp, {4, false}, bytes, error);
}

int writePngRgb(const std::string& path, int width, int height, const std::uint8_t* rgb, bool bottomUp,
                std::string* error) {
    return writePng(path, width, height, rgb, bottomUp, {3, false}, error);
}

int writePngBgr(const std::string& path, int width, int height, const std::uint8_t* bgr, bool bottomUp,
                std::string* error) {
    return writePng(path, width, height, bgr, bottomUp, {3, true}, error);
}

int writePngRgba(const std::string& path, int width, int height, const std::uint8_t* rgba, bool bottomUp,
                 std::string* error) {
    // Four channels make writeRows declare a colour type with alpha and step 4 * width bytes per
    // row.
    return writePng(path, width, height, rgba, bottomUp, {4, false}, error);
}

}  // namespace prismet
