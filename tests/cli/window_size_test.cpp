// Window sizes at prismet-render's edges: tall and large windows come out
// with every row drawn, sizes beyond the largest window are refused before
// anything is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "png_image.h"
#include "run_render.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using prismet::test::RgbImage;
using prismet::testing::runRender;
using prismet::testing::RunResult;

// The number of rows holding a pixel that fails `keep`, and the first of them
// from the top.
int rowsFailing(const RgbImage& image, bool (*keep)(const std::uint8_t*), int& firstRow) {
    int rows = 0;
    firstRow = -1;
    for (int y = 0; y < image.height; ++y) {
        bool all = true;
        for (int x = 0; x < image.width && all; ++x)
            all = keep(image.rgb.data() + (static_cast<std::size_t>(y) * image.width + x) * 3);
        if (!all) {
            if (firstRow < 0) firstRow = y;
            ++rows;
        }
    }
    return rows;
}

bool isClearedGrey(const std::uint8_t* p) { return p[0] == 100 && p[1] == 100 && p[2] == 100; }
bool isNotBlack(const std::uint8_t* p) { return p[0] != 0 || p[1] != 0 || p[2] != 0; }

// prismet-render's picture of a window of `size` ("WxH").
RgbImage renderAt(const std::string& size, const std::string& options) {
    const prismet::testing::ScratchDir scratch;
    const std::string out = scratch.path("out.png");
    const RunResult run = runRender(options + " --size " + size + " -o '" + out + "'");
    EXPECT_EQ(run.status, 0) << run.errors;
    RgbImage image;
    EXPECT_TRUE(prismet::test::readPng(out, image)) << out;
    EXPECT_EQ(std::to_string(image.width) + 'x' + std::to_string(image.height), size);
    return image;
}

// With nothing painted, every row shows the cleared buffer; a row the frame
// never reached would keep the headless window's black instead. Sizes whose
// rows reach past the 1280 the buffers used to stop at, and the largest
// window in each direction on its own.
TEST(WholeWindow, everyRowShowsTheClearedBuffer) {
    for (const char* size : {"400x2000", "3840x2160", "1x16384", "16384x1"}) {
        SCOPED_TRACE(size);
        const RgbImage image = renderAt(size, "examples/cube.stl --surfaces off --edges off --axes off");
        int first = 0;
        EXPECT_EQ(rowsFailing(image, isClearedGrey, first), 0) << "first row from the top: " << first;
    }
}

// A shaded cube has no black pixel, wherever the framing puts it.
TEST(WholeWindow, modelPictureLeavesNoRowUndrawn) {
    for (const char* size : {"400x2000", "3840x2160"}) {
        SCOPED_TRACE(size);
        const RgbImage image = renderAt(size, "examples/cube.stl --view izo");
        int first = 0;
        EXPECT_EQ(rowsFailing(image, isNotBlack, first), 0) << "first row from the top: " << first;
        EXPECT_GT(rowsFailing(image, isClearedGrey, first), 0) << "the model is not in the picture";
    }
}

struct RefusedSize {
    const char* size;
    const char* message;  // a part of the message on stderr
};

TEST(WindowSizeLimit, sizesBeyondTheLargestWindowAreRefusedAndNothingIsWritten) {
    const RefusedSize cases[] = {
        {"16385x480", "--size 16385x480 is larger than the largest supported window, 16384x16384"},
        {"640x16385", "--size 640x16385 is larger than the largest supported window, 16384x16384"},
        {"20000x20000", "--size 20000x20000 is larger than the largest supported window, 16384x16384"},
        {"99999999999x10", "is larger than the largest supported window, 16384x16384"},
        {"0x480", "--size 0x480 is empty; the smallest window is 1x1"},
        {"640x-3", "--size 640x-3 is empty"},
        // An anti-aliased picture is drawn as a window that many times larger.
        {"4097x100 --antialias 4",
         "--antialias 4 at --size 4097x100 draws 16388x400 samples, larger than the largest window, "
         "16384x16384"},
        {"100x8193 --antialias 2", "draws 200x16386 samples, larger than the largest window"},
        {"640x480 --antialias 5", "--antialias takes 1 to 4, not 5"},
        {"640x480 --antialias 0", "--antialias takes 1 to 4, not 0"},
    };
    const prismet::testing::ScratchDir scratch;
    const std::string out = scratch.path("refused.png");
    for (const RefusedSize& c : cases) {
        SCOPED_TRACE(c.size);
        const RunResult run =
            runRender("examples/cube.stl --size " + std::string(c.size) + " -o '" + out + "'");
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        EXPECT_FALSE(fs::exists(out));
    }
}

}  // namespace
