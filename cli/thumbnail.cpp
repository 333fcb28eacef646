// Thumbnails: the renderer's picture with a transparent background, under
// time and memory limits, encoded whole before OUTPUT is touched.
#include "cli/thumbnail.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "cli/in_place_file.h"
#include "cli/process_limits.h"
#include "cli/render_command.h"
#include "prismet/image.h"
#include "prismet/model.h"
#include "prismet/thumbnail.h"

namespace prismet {

namespace {

extern "C" void giveUp(int /*signal*/) {
    abandonFileInPlace();
    static constexpr char text[] = "prismet-render: thumbnail given up after the time limit\n";
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, text, sizeof text - 1);
    ::_exit(3);
}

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
    if (kLimitAddressSpace) lowerLimit(RLIMIT_AS, kThumbnailMemoryBytes, kThumbnailMemoryBytes);
    ::alarm(kThumbnailSeconds);
}

bool parseSize(const std::string& text, int& size) {
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, size);
    return r.ec == std::errc{} && r.ptr == end && size >= 1 && size <= kMaxThumbnailSize;
}

// Encodes the whole PNG first, so that a failure to make it leaves OUTPUT
// as it was, then writes it into OUTPUT itself: a caller that made OUTPUT
// and reads it through its open descriptor gets the picture too.
int writeThumbnail(const std::string& output, const Image& rgba) {
    std::vector<std::uint8_t> png;
    std::string error;
    if (!encodePngFile(rgba, png, &error) || writeFileInPlace(output, png, error) != 0) {
        return fail("cannot write '" + output + "': " + error, 2);
    }
    return 0;
}

}  // namespace

int runThumbnail(const std::string& sizeText, const std::string& input, const std::string& output,
                 int samples, const std::string& up) {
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

    RenderRequest request;  // for the words of a problem with the samples
    request.width = size;
    request.height = size;
    request.antialias = samples;
    const SceneOptions options = thumbnailOptions(size, samples, up);
    if (const SceneProblem problem = checkSceneOptions(options)) {
        return fail(optionProblemText(problem, options, request), 2);
    }
    // Any message means the reader kept only part of the file, or none of
    // it, and a thumbnail shows whole models only: the message says why.
    ModelFile file = loadModelFile(input);
    if (file.problem) {
        std::fprintf(stderr, "%s\n", file.problem->message.c_str());
        std::fflush(stderr);
    }
    std::vector<Model> models{file.model};
    if (file.support) models.push_back(*file.support);
    const ThumbnailResult thumbnail = makeThumbnail(models, size, samples, up);
    if (!thumbnail.failure.empty()) {
        reportFrameFailure(thumbnail.failure);
        return 1;
    }
    if (!file.loaded || file.problem) return 1;
    if (thumbnail.image.empty()) return fail("'" + input + "' has nothing to draw", 1);
    return writeThumbnail(output, thumbnail.image);
}

}  // namespace prismet
