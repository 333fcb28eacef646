// Pictures and thumbnails drawn through the library are prismet-render's,
// pixel for pixel; the options' problems name the option; a Renderer's
// frames are the single pictures of their orientations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "prismet/prismet.h"
#include "tests/api/api_test_support.h"
#include "tests/cli/run_render.h"
#include "tests/support/scratch_dir.h"

namespace prismet {
namespace {

using testing::realModel;
using testing::sourcePath;

// A settings block as the viewer saves it: Phong surfaces with shaded edges,
// a dark background, a bright lamp and a turned view.
std::string writeSettingsFile(const testing::ScratchDir& scratch) {
    // Every byte not set below stays zero. The values that are set lie within the ranges that
    // correctSettings states, for instance 9 for the surfaces and 250 for the lamp.
    std::vector<char> block(880, 0);
    std::memcpy(block.data(), "0.53a", 5);
    // Copies the value's bytes in the machine's own order and needs no alignment at the offset.
    const auto put32 = [&block](std::size_t at, std::int32_t v) { std::memcpy(&block[at], &v, 4); };
    put32(12, 1);    // the axis arrows
    put32(24, 9);    // Phong surfaces
    put32(28, 3);    // shaded edges
    put32(72, 60);   // background
    put32(76, 250);  // lamp
    const float zoom = 1.5f;
    // The zoom lands at byte 580 of the block, and the four 16-bit angles fill bytes 600 to 607.
    std::memcpy(&block[460 + 120], &zoom, 4);
    const std::uint16_t angles[4] = {30, 200, 10, 0};
    std::memcpy(&block[460 + 140], angles, sizeof angles);
    // Built from a pair of iterators, the string keeps the zero bytes; built from a plain
    // character pointer it would end at the first one.
    return scratch.write("prismet.cfg", std::string(block.begin(), block.end()));
}

// Describes one picture twice, once as command-line words and once as changes to SceneOptions. The
// two must be edited together, or the test compares different pictures.
struct PictureCase {
    const char* name;
    std::vector<std::string> files;
    // May hold the word SETTINGS, which the test replaces with the path of the settings file it
    // writes.
    std::string arguments;  // prismet-render's options for the same picture
    std::function<void(SceneOptions&)> options;
};

class PicturesAsPrismetRender : public ::testing::TestWithParam<PictureCase> {};

// Draws the scene in this process, has prismet-render draw it into a PNG file, and compares the
// two pixel by pixel.
TEST_P(PicturesAsPrismetRender, samePixels) {
    const PictureCase& c = GetParam();
    const testing::ScratchDir scratch;
    const std::string settings = writeSettingsFile(scratch);
    std::string arguments = c.arguments;
    // The scratch path is not known until the test runs, hence the placeholder. The 8 is the
    // length of the word SETTINGS.
    if (const auto at = arguments.find("SETTINGS"); at != std::string::npos)
        arguments.replace(at, 8, settings);

    SceneOptions options;
    options.models = testing::loadScene(c.files);
    c.options(options);
    // The argument text decides whether the library gets the settings too, so a row needs no
    // separate mark for it.
    if (arguments.find("--settings") != std::string::npos) {
        const SettingsFile file = readSettingsFile(settings);
        ASSERT_TRUE(file.ok) << file.message;
        options.settings = file.settings;
    }
    const RenderResult drawn = renderImage(options);
    // Two different failures are ruled out here: options that were refused, and a drawing that
    // went wrong with options that were accepted.
    ASSERT_FALSE(drawn.problem) << drawn.problem.message;
    ASSERT_TRUE(drawn.failure.empty()) << drawn.failure;

    std::string command;
    for (const std::string& file : c.files) command += "'" + file + "' ";
    const std::string png = scratch.path("tool.png");
    const testing::RunResult run = testing::runRender(command + arguments + " -o '" + png + "'");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(testing::samePixels(drawn.image, testing::readPngImage(png, 3)));
}

const std::string kTorus = sourcePath("examples/torus.stl");
const std::string kSupport = sourcePath("examples/torus_support.stl");

// Each row must say the same thing on both sides. Several combine settings that could disturb each
// other, such as 3 threads with 3 samples, so that dividing the work must not show in the pixels.
INSTANTIATE_TEST_SUITE_P(
    Api, PicturesAsPrismetRender,
    ::testing::Values(
        PictureCase{"defaults", {kTorus}, "", [](SceneOptions&) {}},
        PictureCase{"supportGouraud",
                    {kTorus, kSupport},
                    "--size 320x200 --surfaces gouraud --view front",
                    [](SceneOptions& o) {
                        o.width = 320;
                        o.height = 200;
                        o.surfaces = "gouraud";
                        o.view = "front";
                    }},
        PictureCase{"originTurnedZoomedPanned",
                    {kTorus},
                    "--framing origin --angles 20,150,10 --zoom 1.7 --pan 5,-3 --light lower-left --axes off",
                    [](SceneOptions& o) {
                        o.framing = "origin";
                        o.orientation = Orientation{20, 150, 10};
                        o.zoom = 1.7;
                        o.panX = 5;
                        o.panY = -3;
                        o.light = "lower-left";
                        o.axes = "off";
                    }},
        PictureCase{"antialiasedEdges",
                    {realModel("fstl__sphere.stl")},
                    "--antialias 3 --size 150x100 --surfaces off --edges lambert --threads 3",
                    [](SceneOptions& o) {
                        o.antialias = 3;
                        o.width = 150;
                        o.height = 100;
                        o.surfaces = "off";
                        o.edges = "lambert";
                        o.threads = 3;
                    }},
        PictureCase{"threeMfWithItsSupportAndAnotherModel",
                    {realModel("assimp__box.3mf"), sourcePath("examples/cube.stl")},
                    "--view iso2 --surfaces enhanced",
                    [](SceneOptions& o) {
                        o.view = "iso2";
                        o.surfaces = "enhanced";
                    }},
        PictureCase{"sectionFacingTheViewerOverTheSupport",
                    {kTorus, kSupport},
                    "--view iso --section view=-2 --section-keep above --antialias 2 --threads 2",
                    [](SceneOptions& o) {
                        o.view = "iso";
                        // The last member, true, answers to "--section-keep above", and -2 to the
                        // place given after "view=".
                        o.section = SectionOptions{"view", -2, true};
                        o.antialias = 2;
                        o.threads = 2;
                    }},
        PictureCase{"yUpView",
                    {kTorus},
                    "--up y --view iso1",
                    [](SceneOptions& o) {
                        o.up = "y";
                        o.view = "iso1";
                    }},
        PictureCase{"problemsInBands",
                    {realModel("assimp__Spider_binary.stl")},
                    "--problems --view iso1 --threads 3 --antialias 2 --size 300x200",
                    [](SceneOptions& o) {
                        o.problems = true;
                        o.view = "iso1";
                        o.threads = 3;
                        o.antialias = 2;
                        o.width = 300;
                        o.height = 200;
                    }},
        PictureCase{"settingsFile",
                    {kTorus},
                    "--settings 'SETTINGS' --framing origin",
                    [](SceneOptions& o) { o.framing = "origin"; }},
        PictureCase{"settingsFileUnderOptions",
                    {kTorus},
                    "--settings 'SETTINGS' --view left --edges off",
                    [](SceneOptions& o) {
                        // The settings block already holds a turned view and shaded edges. Setting
                        // both again checks that the library and the program settle the conflict
                        // in the same way.
                        o.view = "left";
                        o.edges = "off";
                    }}),
    [](const auto& row) { return std::string(row.param.name); });

struct ThumbnailCase {
    const char* name;
    std::string file;
    int size;
    int samples;
    std::string up;  // empty: not given
};

class ThumbnailsAsPrismetRender : public ::testing::TestWithParam<ThumbnailCase> {};

// Makes the thumbnail both ways and compares all four channels, so a difference in transparency
// alone fails too.
TEST_P(ThumbnailsAsPrismetRender, samePixelsAndAlpha) {
    const ThumbnailCase& c = GetParam();
    const testing::ScratchDir scratch;
    const ThumbnailResult thumbnail = makeThumbnail(testing::loadScene({c.file}), c.size, c.samples, c.up);
    ASSERT_FALSE(thumbnail.problem) << thumbnail.problem.message;
    ASSERT_FALSE(thumbnail.image.empty());
    EXPECT_EQ(thumbnail.image.channels, 4);

    const std::string png = scratch.path("thumbnail.png");
    // For the last row this becomes --thumbnail 64, the model, the PNG path, --antialias 2 --up y.
    // An empty up leaves the option out altogether, so the program uses its own default.
    const testing::RunResult run = testing::runRender(
        "--thumbnail " + std::to_string(c.size) + " '" + c.file + "' '" + png + "' --antialias " +
        std::to_string(c.samples) + (c.up.empty() ? "" : " --up " + c.up));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(testing::samePixels(thumbnail.image, testing::readPngImage(png, 4)));
}

INSTANTIATE_TEST_SUITE_P(Api, ThumbnailsAsPrismetRender,
                         ::testing::Values(ThumbnailCase{"torus", kTorus, 96, kThumbnailSamples, ""},
                                           ThumbnailCase{"oneSample", kTorus, 64, 1, ""},
                                           ThumbnailCase{"threeMf", realModel("assimp__box.3mf"), 48, 2, ""},
                                           ThumbnailCase{"yUp", kTorus, 64, 2, "y"}),
                         [](const auto& row) { return std::string(row.param.name); });

// Having nothing to draw is neither a bad option nor a failed drawing: both messages stay empty,
// and the empty image is the one sign.
TEST(ApiThumbnail, nothingDrawnGivesNoImage) {
    const ThumbnailResult thumbnail = makeThumbnail({Model{}}, 32);
    EXPECT_FALSE(thumbnail.problem);
    EXPECT_TRUE(thumbnail.failure.empty());
    EXPECT_TRUE(thumbnail.image.empty());
}

// One change that makes valid default options invalid, and the field that must then be named.
struct OptionCase {
    const char* name;
    std::function<void(SceneOptions&)> spoil;
    SceneField field;
};

class OptionProblems : public ::testing::TestWithParam<OptionCase> {};

// Sends the same bad options through the check alone, a Renderer and renderImage, and expects one
// answer from all three. The refused scene must not stay behind in the Renderer, so drawing fails
// as well.
TEST_P(OptionProblems, nameTheOption) {
    const OptionCase& c = GetParam();
    SceneOptions options;
    c.spoil(options);
    const SceneProblem checked = checkSceneOptions(options);
    EXPECT_EQ(checked.field, c.field);
    EXPECT_FALSE(checked.message.empty());
    Renderer renderer;
    EXPECT_EQ(renderer.setScene(options).field, c.field);
    EXPECT_FALSE(renderer.hasScene());
    EXPECT_FALSE(renderer.draw());
    EXPECT_EQ(renderImage(options).problem.field, c.field);
}

INSTANTIATE_TEST_SUITE_P(
    Api, OptionProblems,
    ::testing::Values(
        OptionCase{"up", [](SceneOptions& o) { o.up = "x"; }, SceneField::up},
        OptionCase{"view", [](SceneOptions& o) { o.view = "sideways"; }, SceneField::view},
        OptionCase{"angleAbove360",
                   [](SceneOptions& o) {
                       // One above the limit; 360 itself is accepted in the test of the default
                       // options below.
                       o.orientation = Orientation{0, 361, 0};
                   },
                   SceneField::orientation},
        OptionCase{"negativeAngle",
                   [](SceneOptions& o) {
                       o.orientation = Orientation{-1, 0, 0};
                   },
                   SceneField::orientation},
        OptionCase{"light", [](SceneOptions& o) { o.light = "above"; }, SceneField::light},
        OptionCase{"surfaces", [](SceneOptions& o) { o.surfaces = "glossy"; }, SceneField::surfaces},
        OptionCase{"edges", [](SceneOptions& o) { o.edges = "on"; }, SceneField::edges},
        OptionCase{"axes", [](SceneOptions& o) { o.axes = "yes"; }, SceneField::axes},
        OptionCase{"framing", [](SceneOptions& o) { o.framing = "middle"; }, SceneField::framing},
        OptionCase{"zoomZero", [](SceneOptions& o) { o.zoom = 0.0; }, SceneField::zoom},
        OptionCase{"zoomNotANumber", [](SceneOptions& o) { o.zoom = std::nan(""); }, SceneField::zoom},
        OptionCase{"emptySize", [](SceneOptions& o) { o.height = 0; }, SceneField::size},
        OptionCase{"sizeTooLarge", [](SceneOptions& o) { o.width = kMaxImageWidth + 1; }, SceneField::size},
        OptionCase{"antialiasRange", [](SceneOptions& o) { o.antialias = kMaxAntialias + 1; },
                   SceneField::antialias},
        OptionCase{"samplesTooMany",
                   [](SceneOptions& o) {
                       // Either value is allowed alone, but two samples per pixel double the
                       // width: twice (half the maximum plus one) is more than the maximum. The
                       // antialias field is named, not the size.
                       o.width = kMaxImageWidth / 2 + 1;
                       o.antialias = 2;
                   },
                   SceneField::antialias},
        OptionCase{"pan", [](SceneOptions& o) { o.panY = std::numeric_limits<float>::infinity(); },
                   SceneField::pan},
        OptionCase{"threads", [](SceneOptions& o) { o.threads = kMaxDrawThreads + 1; }, SceneField::threads},
        OptionCase{"models", [](SceneOptions& o) { o.models.resize(kMaxSceneModels + 1); },
                   SceneField::models},
        OptionCase{"sectionAxis",
                   [](SceneOptions& o) {
                       o.section = SectionOptions{"w", 1, false};
                   },
                   SceneField::section},
        OptionCase{"sectionPlace",
                   [](SceneOptions& o) {
                       o.section = SectionOptions{"z", std::nan(""), false};
                   },
                   SceneField::section},
        // The first option in the order of the fields is the one named.
        OptionCase{"firstOfSeveral",
                   [](SceneOptions& o) {
                       // The size is spoiled first and the light last, yet the light is reported.
                       // The order of the fields decides, not the order of the assignments.
                       o.width = 0;
                       o.edges = "on";
                       o.light = "above";
                   },
                   SceneField::light}),
    [](const auto& row) { return std::string(row.param.name); });

// The upper limits belong to the valid range: the largest number of models, the most threads and
// an angle of 360 all pass.
TEST(ApiRender, defaultOptionsAndTheMostModelsAreFine) {
    SceneOptions options;
    EXPECT_FALSE(checkSceneOptions(options));
    options.models.resize(kMaxSceneModels);
    options.orientation = Orientation{360, 0, 360};
    options.threads = kMaxDrawThreads;
    EXPECT_FALSE(checkSceneOptions(options));
}

// "0.012 345.6K tps": the frame's seconds, then thousands of triangles per second.
bool isSpeedText(const std::string& text) {
    double seconds = -1;
    double kilo = -1;
    int used = 0;
    // %n stores how many characters were read and does not add to the result of 2. For "0.012
    // 345.6K tps" that is 16, the whole length. With a character added the length is 17 and the
    // text is refused; if " tps" is missing, used stays 0 and the comparison fails as well.
    return std::sscanf(text.c_str(), "%lf %lfK tps%n", &seconds, &kilo, &used) == 2 &&
           used == static_cast<int>(text.size()) && seconds >= 0 && kilo >= 0;
}

// What --frames does: one Renderer turning the scene between frames.
TEST(ApiRenderer, framesAreTheSinglePicturesOfTheirOrientations) {
    SceneOptions options;
    options.models = testing::loadScene({kTorus, kSupport});
    options.width = 120;
    options.height = 90;
    options.surfaces = "phong";
    Renderer renderer;
    ASSERT_FALSE(renderer.setScene(options));
    // The support is a model of its own in the scene, and its facets are part of the total.
    EXPECT_EQ(renderer.facetCount(), options.models[0].facetCount() + options.models[1].facetCount());
    const Orientation start = renderer.orientation();
    EXPECT_EQ(start.turn, 180);  // the viewer's first view
    // The last turn goes back to the starting one, so the Renderer draws its first orientation
    // after others have been drawn. Anything left over from an earlier frame would show as a pixel
    // difference.
    for (const int turn : {0, 90, 270, 180}) {
        Orientation turned = start;
        turned.turn = turn;
        ASSERT_TRUE(renderer.setOrientation(turned));
        ASSERT_TRUE(renderer.draw()) << renderer.failure();
        // A fresh picture with the same options and the orientation fixed in advance is the
        // reference for the frame.
        SceneOptions single = options;
        single.orientation = turned;
        EXPECT_TRUE(testing::samePixels(renderer.image(), renderImage(single).image)) << "turn " << turn;
        // The timing differs from run to run, so the form of the text is checked and not its
        // numbers.
        EXPECT_TRUE(isSpeedText(renderer.statusText())) << renderer.statusText();
    }
    // A tilt of 400 is outside 0 to 360. The call must say so and leave the previous orientation
    // in place.
    EXPECT_FALSE(renderer.setOrientation(Orientation{0, 400, 0}));
    EXPECT_EQ(renderer.orientation().tilt, start.tilt);
}

// Straight from the window with one sample, averaged with more.
TEST(ApiRenderer, writesThePictureItDrew) {
    const testing::ScratchDir scratch;
    // One sample and several take different ways to the picture, so both are written and read
    // back.
    for (const int samples : {1, 3}) {
        SceneOptions options;
        options.models = testing::loadScene({kTorus});
        options.width = 90;
        options.height = 70;
        options.antialias = samples;
        Renderer renderer;
        ASSERT_FALSE(renderer.setScene(options));
        ASSERT_TRUE(renderer.draw());
        const std::string png = scratch.path("frame.png");
        std::string error;
        ASSERT_TRUE(renderer.writeImagePng(png, &error)) << error;
        EXPECT_TRUE(testing::samePixels(testing::readPngImage(png, 3), renderer.image())) << samples;
        // The folders in this path do not exist and are not created; the reason comes back as the
        // system's own text for it.
        EXPECT_FALSE(renderer.writeImagePng(scratch.path("no/such/folder.png"), &error));
        EXPECT_EQ(error, "No such file or directory");
    }
}

// Drawing without a scene gives a reason in failure(), and even an orientation within range is
// refused, since there is no scene to turn.
TEST(ApiRenderer, drawsNothingWithoutAScene) {
    Renderer renderer;
    EXPECT_FALSE(renderer.hasScene());
    EXPECT_FALSE(renderer.draw());
    EXPECT_FALSE(renderer.failure().empty());
    EXPECT_TRUE(renderer.image().empty());
    EXPECT_FALSE(renderer.setOrientation(Orientation{}));
}

TEST(ApiSettings, fileThatIsNoSettingsBlockIsRefused) {
    const testing::ScratchDir scratch;
    // One path has no file, the other leads to a readable file of another kind. Both messages must
    // contain the path, so the user can see which file was meant.
    for (const std::string& path : {scratch.path("missing.cfg"), sourcePath("examples/cube.stl")}) {
        const SettingsFile file = readSettingsFile(path);
        EXPECT_FALSE(file.ok) << path;
        EXPECT_NE(file.message.find(path), std::string::npos) << file.message;
    }
    const SettingsFile good = readSettingsFile(writeSettingsFile(scratch));
    EXPECT_TRUE(good.ok) << good.message;
    EXPECT_TRUE(good.message.empty());
}

TEST(ApiImage, pngFilesKeepEveryPixel) {
    const testing::ScratchDir scratch;
    Image rgba{3, 2, 4, {}};
    // The 24 values run from 0 to 23 * 11 = 253, so none wraps around in a byte and no two are
    // equal. Swapped channels, pixels or rows would all be noticed.
    for (int i = 0; i < 3 * 2 * 4; ++i) rgba.pixels.push_back(static_cast<std::uint8_t>(i * 11));
    const std::string path = scratch.path("rgba.png");
    std::string error;
    ASSERT_TRUE(writePngFile(rgba, path, &error)) << error;
    EXPECT_TRUE(testing::samePixels(testing::readPngImage(path, 4), rgba));

    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(encodePngFile(rgba, bytes, &error)) << error;
    // Encoding in memory and writing to disk must give the same bytes, not just the same pixels.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), testing::readBytes(path));

    Image rgb{2, 1, 3, {1, 2, 3, 4, 5, 6}};
    ASSERT_TRUE(writePngFile(rgb, path, &error)) << error;
    EXPECT_TRUE(testing::samePixels(testing::readPngImage(path, 3), rgb));
}

TEST(ApiImage, badImagesAndPathsAreRefused) {
    std::string error;
    EXPECT_FALSE(writePngFile(Image{}, "/tmp/never.png", &error));
    EXPECT_EQ(error, "empty image");
    // Starts with one byte in it, so the check below shows that a refused encoding empties the
    // buffer.
    std::vector<std::uint8_t> bytes{1};
    // Two by two pixels with 2 channels need exactly the 8 bytes given, which leaves the channel
    // count as the sole reason for the refusal.
    EXPECT_FALSE(encodePngFile(Image{2, 2, 2, std::vector<std::uint8_t>(8)}, bytes, &error));
    EXPECT_TRUE(bytes.empty());
    // Here the channel count is fine, but 2 * 2 * 3 = 12 bytes are needed and 5 are there.
    EXPECT_FALSE(writePngFile(Image{2, 2, 3, std::vector<std::uint8_t>(5)}, "/tmp/never.png", &error));
    // The image itself is valid this time, so the error must come from the path.
    EXPECT_FALSE(writePngFile(Image{1, 1, 3, {0, 0, 0}}, "/nonexistent/dir/x.png", &error));
    EXPECT_EQ(error, "No such file or directory");
}

}  // namespace
}  // namespace prismet
