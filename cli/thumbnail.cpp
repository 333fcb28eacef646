// Thumbnails: the renderer's picture with a transparent background, under
// time and memory limits, encoded whole before OUTPUT is touched.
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
#include <vector>

#include "cli/in_place_file.h"
#include "cli/render_command.h"
#include "display/frame_buffers.h"
#include "display/sample_average.h"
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

extern "C" void giveUp(int /*signal*/) {
    abandonFileInPlace();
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

// The thumbnail's pixels as RGBA rows, top row first, averaged over the
// samples with alpha from what covers them. Empty when nothing at all was drawn.
std::vector<std::uint8_t> coveredPixels(const DrawnFrame& frame, int size) {
    std::vector<std::uint8_t> rgba = averageCoveredCells(frame.renderer.buffers(), size, size, frame.samples);
    for (std::size_t alpha = 3; alpha < rgba.size(); alpha += 4) {
        if (rgba[alpha] != 0) return rgba;
    }
    return {};
}

// Encodes the whole PNG first, so that a failure to make it leaves OUTPUT
// as it was, then writes it into OUTPUT itself: a caller that made OUTPUT
// and reads it through its open descriptor gets the picture too.
int writeThumbnail(const std::string& output, int size, const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> png;
    std::string error;
    if (encodePngRgba(size, size, rgba.data(), false, png, &error) != 0 ||
        writeFileInPlace(output, png, error) != 0) {
        return fail("cannot write '" + output + "': " + error, 2);
    }
    return 0;
}

}  // namespace

int runThumbnail(const std::string& sizeText, const std::string& input, const std::string& output,
                 int samples) {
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
    request.antialias = samples;
    return drawRequest(request, [&](const DrawnFrame& frame) {
        if (!frame.allLoaded || messages.any()) return 1;  // the reader has said why
        const std::vector<std::uint8_t> rgba = coveredPixels(frame, size);
        if (rgba.empty()) return fail("'" + input + "' has nothing to draw", 1);
        return writeThumbnail(output, size, rgba);
    });
}

}  // namespace prismet
