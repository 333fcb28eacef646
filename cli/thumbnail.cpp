// Thumbnails: the renderer's picture with a transparent background, under
// time and memory limits, written whole or not at all.
#include "cli/thumbnail.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "cli/render_command.h"
#include "display/frame_buffers.h"
#include "platform/headless_surface.h"
#include "platform/message_service.h"
#include "platform/png_file.h"
#include "scene/frame_renderer.h"

// Sanitizer builds reserve terabytes of shadow memory: no address-space limit.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PRISMET_SHADOW_MEMORY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define PRISMET_SHADOW_MEMORY 1
#endif
#endif

namespace prismet {

namespace {

// The temporary file being written, for the time-limit handler to remove.
char temporaryPath[4096];
volatile std::sig_atomic_t haveTemporary = 0;

extern "C" void giveUp(int /*signal*/) {
    if (haveTemporary != 0) ::unlink(temporaryPath);
    static constexpr char text[] = "prismet-render: thumbnail given up after the time limit\n";
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, text, sizeof text - 1);
    ::_exit(3);
}

// Passes messages on to stderr and remembers there was one: a reader's note
// means it kept only part of the file, and a thumbnail shows whole models only.
class NotingMessageService final : public MessageService {
public:
    void showMessage(const MessageBoxRequest& request) override {
        ++count_;
        stderr_.showMessage(request);
    }
    bool any() const { return count_ > 0; }

private:
    StderrMessageService stderr_;
    std::atomic<int> count_{0};
};

int fail(const std::string& text, int status) {
    std::fprintf(stderr, "prismet-render: %s\n", text.c_str());
    return status;
}

// Lowers a limit, never raising what the process already has. The soft limit
// stays below the hard one where it can, so that its signal comes first.
void lowerLimit(int resource, rlim_t soft, rlim_t hard) {
    rlimit current{};
    if (::getrlimit(resource, &current) != 0) return;
    hard = std::min(hard, current.rlim_max);
    soft = std::min({soft, current.rlim_cur, hard > 1 ? hard - 1 : hard});
    const rlimit wanted{soft, hard};
    ::setrlimit(resource, &wanted);
}

// A hostile file must not keep the thumbnailer busy: SIGALRM after the
// wall-clock limit (a read that blocks, on a network or FUSE file system),
// SIGXCPU after as much processor time and SIGKILL a second later if even
// the handler cannot run.
void limitProcess() {
    struct sigaction action {};
    action.sa_handler = giveUp;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGALRM, &action, nullptr);
    ::sigaction(SIGXCPU, &action, nullptr);
    lowerLimit(RLIMIT_CPU, kThumbnailSeconds, kThumbnailSeconds + 1);
#ifndef PRISMET_SHADOW_MEMORY
    lowerLimit(RLIMIT_AS, kThumbnailMemoryBytes, kThumbnailMemoryBytes);
#endif
    ::alarm(kThumbnailSeconds);
}

bool parseSize(const std::string& text, int& size) {
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, size);
    return r.ec == std::errc{} && r.ptr == end && size >= 1 && size <= kMaxThumbnailSize;
}

// The window's pixels as RGBA rows, bottom row first, with alpha 0 where the
// depth buffer was left as cleared. Empty when nothing at all was drawn.
std::vector<std::uint8_t> coveredPixels(const DrawnFrame& frame, int size) {
    const FrameBuffers& buffers = frame.renderer.buffers();
    if (buffers.cells() == nullptr || buffers.width() < size || buffers.height() < size) return {};
    const std::vector<std::uint8_t> rgb = frame.surface.windowRgb();  // top row first
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    bool any = false;
    for (int y = 0; y < size; ++y) {
        const DepthCell* cells = buffers.cells() + buffers.rowStart()[y];
        const std::uint8_t* src = rgb.data() + static_cast<std::size_t>(size - 1 - y) * size * 3;
        std::uint8_t* dst = rgba.data() + static_cast<std::size_t>(y) * size * 4;
        for (int x = 0; x < size; ++x, src += 3, dst += 4) {
            const bool covered = cells[x].depth > kClearedDepth;
            any = any || covered;
            std::copy(src, src + 3, dst);
            dst[3] = covered ? 255 : 0;
        }
    }
    if (!any) return {};
    return rgba;
}

// Writes the PNG to a fresh file beside `output` and renames it into place,
// so `output` is either replaced whole or left as it was.
int writeWhole(const std::string& output, int size, const std::vector<std::uint8_t>& rgba) {
    namespace fs = std::filesystem;
    const fs::path target(output);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string pattern = (folder / ".prismet-thumbnail-XXXXXX").string();
    if (pattern.size() >= sizeof temporaryPath)
        return fail("cannot write '" + output + "': path too long", 2);

    // The handler must never see a file it does not know about.
    sigset_t limits;
    sigset_t previous;
    sigemptyset(&limits);
    sigaddset(&limits, SIGALRM);
    sigaddset(&limits, SIGXCPU);
    ::sigprocmask(SIG_BLOCK, &limits, &previous);
    std::memcpy(temporaryPath, pattern.c_str(), pattern.size() + 1);
    const int fd = ::mkstemp(temporaryPath);
    const int mkstempError = errno;
    if (fd >= 0) haveTemporary = 1;
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
    if (fd < 0) return fail("cannot write '" + output + "': " + std::strerror(mkstempError), 2);

    // mkstemp makes the file private; a picture gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    ::close(fd);

    std::string error;
    int status = 0;
    if (writePngRgba(temporaryPath, size, size, rgba.data(), true, &error) != 0) {
        status = fail("cannot write '" + output + "': " + error, 2);
    } else if (::rename(temporaryPath, output.c_str()) != 0) {
        status = fail("cannot write '" + output + "': " + std::strerror(errno), 2);
    }
    if (status != 0) ::unlink(temporaryPath);
    haveTemporary = 0;
    return status;
}

}  // namespace

int runThumbnail(const std::string& sizeText, const std::string& input, const std::string& output) {
    int size = 0;
    if (!parseSize(sizeText, size)) {
        return fail("--thumbnail SIZE must be a whole number from 1 to " + std::to_string(kMaxThumbnailSize) +
                        ", not '" + sizeText + "'",
                    2);
    }
    limitProcess();
    // Devices and pipes are no models; a read from them could block or never end.
    struct stat info {};
    if (::stat(input.c_str(), &info) != 0)
        return fail("cannot open '" + input + "': " + std::strerror(errno), 1);
    if (!S_ISREG(info.st_mode)) return fail("'" + input + "' is not a regular file", 1);

    NotingMessageService messages;
    const ScopedMessageService scope(messages);
    RenderRequest request;
    request.files = {input};
    request.width = size;
    request.height = size;
    request.view = "izo";
    request.axes = "off";        // the arrows tell nothing about the file
    request.surfaces = "phong";  // smooth, as a picture of a file looks best
    return drawRequest(request, [&](const DrawnFrame& frame) {
        if (!frame.allLoaded || messages.any()) return 1;  // the reader has said why
        const std::vector<std::uint8_t> rgba = coveredPixels(frame, size);
        if (rgba.empty()) return fail("'" + input + "' has nothing to draw", 1);
        return writeWhole(output, size, rgba);
    });
}

}  // namespace prismet
