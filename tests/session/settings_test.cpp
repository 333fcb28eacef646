// Settings block: defaults and layout, the file round trip, rejected files,
// the start-up rules and the correction of out-of-range values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "app/viewer.h"
#include "session/config_file.h"
#include "tests/support/scratch_dir.h"

namespace prismet {
namespace {

// Checks the settings block at fixed byte offsets, then on its way through a file and back. Most
// file tests fill a Settings, write it raw under kFile and call loadSettings, which sets three
// records together: the viewer's settings, the scene's view and its angles. A file of the wrong
// length or version leaves the defaults in place, while a block with one bad value is taken with
// just that value put back. Legal values, the ends of their ranges included, come through
// unchanged, except boxFlag, which is 0 after a load.
constexpr const char* kFile = "prismet.CFG";

// Compares representations, not values: two NaNs with the same bits are equal, 0.0 and -0.0 are
// not, and padding counts too. T has to be trivially copyable.
template <typename T>
bool sameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Reads by offset instead of by member name, so a member that moves within the block makes a test
// fail. The copy through memcpy avoids alignment and aliasing trouble. Nothing checks the range:
// offset + sizeof(T) must not pass the end of Settings.
template <typename T>
T at(const Settings& s, std::size_t offset) {
    T value;
    std::memcpy(&value, reinterpret_cast<const char*>(&s) + offset, sizeof(T));
    return value;
}

// GoogleTest builds a new fixture for each test, so no viewer state carries over from one to the
// next.
class SettingsTest : public ::testing::Test {
protected:
    static void writeSettingsFile(const Settings& s) { testing::writeBytes(kFile, &s, sizeof s); }

    testing::WorkingScratchDir dir_;
    Viewer viewer;
    // Bound to a member of viewer, so it has to be declared after it.
    Scene& scene = viewer.scene;
};

TEST_F(SettingsTest, defaultsAtTheirOffsets) {
    const Settings& d = kDefaultSettings;
    // Five characters and three zero bytes make up the eight compared; the literal's own
    // terminator is left out.
    EXPECT_EQ(0, std::memcmp(&d, "0.53a\0\0\0", 8));
    EXPECT_EQ(1, at<std::int32_t>(d, 12));     // showAuxSolids
    EXPECT_EQ(1, at<std::int32_t>(d, 16));     // boxFlag
    EXPECT_EQ(1, at<std::int32_t>(d, 24));     // surfacePainting
    EXPECT_EQ(0, at<std::int32_t>(d, 40));     // drawMode
    EXPECT_EQ(250.0f, at<float>(d, 56));       // boxMax.x
    EXPECT_EQ(200.0f, at<float>(d, 64));       // boxMax.z
    EXPECT_EQ(128, at<std::int32_t>(d, 72));   // backgroundBrightness
    EXPECT_EQ(216, at<std::int32_t>(d, 76));   // lampBrightness
    // The saved view state begins at byte 460, which puts these two floats at 580 and 584.
    EXPECT_EQ(1.0f, at<float>(d, 460 + 120));  // saved zoomFactor
    EXPECT_EQ(2.0f, at<float>(d, 460 + 124));  // saved pixelScale
    // The 256 bytes between the reserved values and the saved view state are zero in the defaults.
    for (std::size_t offset = 204; offset < 460; ++offset) EXPECT_EQ(0, at<std::uint8_t>(d, offset));
}

TEST_F(SettingsTest, reservedValuesInOrder) {
    // 'i' integer, 'f' float, as a block written from the defaults holds them.
    struct Value {
        // The kind matters because a slot is just 32 bits: integer 1 and float 1.0 have different
        // bit patterns, so reading a slot as the wrong kind would not match.
        char kind;
        double value;
    };
    const Value expected[kReservedValueCount] = {
        {'i', 12},  {'f', 0.2}, {'f', 0.02}, {'i', 1},  {'i', 1},    {'i', 1},    {'f', 5}, {'f', 5},
        {'f', 1.5}, {'f', 0.2}, {'f', 1},    {'f', 30}, {'f', 45},   {'f', 0.2},  {'f', 3}, {'i', 5},
        {'f', 0.1}, {'f', 0.1}, {'i', 2},    {'i', 2},  {'f', 0.05}, {'f', 0.03}, {'i', 1}, {'i', 0},
        {'f', 5},   {'i', 1},   {'i', 1},    {'i', 6},  {'f', 1},    {'i', 1},    {'i', 1}};
    for (int k = 0; k < kReservedValueCount; ++k) {
        // Slots are four bytes each from byte 80: index 1 is at 84, and the last one listed, index
        // 30, is at 200 and ends at 204, where the zero bytes begin.
        const std::size_t offset = 80 + 4 * static_cast<std::size_t>(k);
        if (expected[k].kind == 'i') {
            EXPECT_EQ(static_cast<std::int32_t>(expected[k].value),
                      at<std::int32_t>(kDefaultSettings, offset))
                << offset;
        } else {
            // Narrowing the expected value first gives the float nearest to 0.2. Compared as
            // doubles, 0.2 and its float would differ.
            EXPECT_EQ(static_cast<float>(expected[k].value), at<float>(kDefaultSettings, offset)) << offset;
        }
    }
}

// Follows changed values through a save, a reset of the records in memory and a load. The save
// takes the view and angles from the scene, so the test sets them there and not in savedViewState.
TEST_F(SettingsTest, shutdownSaveAndStartupLoadRoundTrip) {
    viewer.settings.lampBrightness = 100;
    viewer.settings.edgePainting = 3;
    viewer.settings.lightPosition = 0x22;
    // A reserved slot has to come back bit for bit, whatever it holds.
    viewer.settings.reservedValues[5] = 0xDEADBEEF;
    scene.angles = {90, 45, 30, 1};
    scene.view.zoomFactor = 2.5f;
    scene.view.sceneBounds.panOffset = {1, 2, 3};
    scene.view.windowPlacement[0] = 40;
    scene.view.windowPlacement[2] = 800;
    ASSERT_EQ(0, saveSettings(kFile, viewer.settings, scene.view, scene.angles));

    const std::string bytes = testing::readBytes(kFile);
    ASSERT_EQ(kSettingsSize, bytes.size());
    // The file is the block as it stands in memory, with no header or conversion around it.
    EXPECT_EQ(0, std::memcmp(bytes.data(), &viewer.settings, kSettingsSize));
    // Copied after the save, because the save also brings savedViewState in viewer.settings up to
    // date with the scene; the comparison further down relies on that.
    const Settings saved = viewer.settings;

    // With the three records back at their defaults, the values checked below can only have come
    // from the file.
    viewer.settings = kDefaultSettings;
    scene.view = ViewState{};
    scene.angles = ViewAngles{};
    EXPECT_EQ(0, loadSettings(kFile, viewer.settings, scene.view, scene.angles).result);
    EXPECT_EQ(100, viewer.settings.lampBrightness);
    EXPECT_EQ(0x22, viewer.settings.lightPosition);
    EXPECT_EQ(0xDEADBEEF, viewer.settings.reservedValues[5]);
    // The defaults hold 1 here and the block was just reset to them, so the 0 comes from the load.
    EXPECT_EQ(0, viewer.settings.boxFlag);
    EXPECT_EQ(2.5f, scene.view.zoomFactor);
    EXPECT_EQ(800, scene.view.windowPlacement[2]);
    // The load fills the scene's view and also keeps the block's own copy of it, and the two must
    // agree.
    EXPECT_EQ(800, viewer.settings.savedViewState.windowPlacement[2]);
    EXPECT_TRUE(sameBytes(saved.savedViewState, scene.view));
    EXPECT_EQ(90, scene.angles.turnAngle);
    EXPECT_EQ(45, scene.angles.tiltAngle);
    EXPECT_EQ(30, scene.angles.rollAngle);
}

// Solid counts from an earlier run mean nothing to a scene that has loaded no model, so they
// return to 0, while zoom, shown box and pan are taken over.
TEST_F(SettingsTest, startupDropsSolidsAndBoxFlagButKeepsTheView) {
    Settings file = kDefaultSettings;
    file.boxFlag = 1;
    file.savedViewState.solidCount = 3;
    file.savedViewState.currentSolid = 2;
    file.savedViewState.zoomFactor = 4.0f;
    // These corners have to stay at or below the default viewHi. Otherwise the load would take the
    // box for inside out and put it back.
    file.savedViewState.sceneBounds.viewLo = {-7, -8, -9};
    file.savedViewState.sceneBounds.panOffset = {5, 6, 7};
    writeSettingsFile(file);

    EXPECT_EQ(0, loadSettings(kFile, viewer.settings, scene.view, scene.angles).result);
    EXPECT_EQ(0, scene.view.solidCount);
    EXPECT_EQ(0, scene.view.currentSolid);
    EXPECT_EQ(0, viewer.settings.boxFlag);
    EXPECT_EQ(4.0f, scene.view.zoomFactor);
    EXPECT_EQ((Vec3f{-7, -8, -9}), scene.view.sceneBounds.viewLo);
    EXPECT_EQ((Vec3f{5, 6, 7}), scene.view.sceneBounds.panOffset);
}

// One way for a settings file to be unusable. make is a function because the table is built before
// any fixture, and with it the scratch directory, exists; the test calls it once both are there.
struct RejectedFile {
    const char* name;
    std::function<void()> make;  // writes (or leaves out) the file
    int result;
};

// GoogleTest finds this through the namespace of its argument, so it must stay in the same one as
// RejectedFile. Without it a failure would print the row as raw bytes.
void PrintTo(const RejectedFile& row, std::ostream* os) { *os << row.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from SettingsTest.
class RejectedFileTest : public SettingsTest, public ::testing::WithParamInterface<RejectedFile> {};

TEST_P(RejectedFileTest, leavesTheDefaults) {
    GetParam().make();
    const SettingsLoad load = loadSettings(kFile, viewer.settings, scene.view, scene.angles);
    EXPECT_EQ(GetParam().result, load.result);
    // A rejected file still leaves boxFlag at 0, which is the only difference from the defaults.
    Settings expected = kDefaultSettings;
    expected.boxFlag = 0;
    EXPECT_TRUE(sameBytes(expected, viewer.settings));
    EXPECT_TRUE(sameBytes(ViewState{}, scene.view));
    EXPECT_TRUE(sameBytes(ViewAngles{}, scene.angles));
    // A missing file is an ordinary first start; the others are worth a word.
    EXPECT_EQ(GetParam().result == kConfigCannotOpen, settingsLoadMessage(kFile, load).empty());
}

// A block that would visibly change every record if it were taken.
Settings differentBlock() {
    Settings s = kDefaultSettings;
    s.lampBrightness = 50;
    s.savedViewState.zoomFactor = 3.0f;
    s.savedViewState.anglesCopy = {10, 20, 30, 0};
    return s;
}

// Writes the block cut or padded to size: 879 loses its last byte, 881 gains a zero byte at the
// end. The version at the front stays valid, so the length alone is what gets the file rejected.
// Taking the smaller size keeps the copy within both buffers.
void writeSized(std::size_t size) {
    std::vector<char> bytes(size, 0);
    const Settings s = differentBlock();
    std::memcpy(bytes.data(), &s, std::min(size, sizeof s));
    testing::writeBytes(kFile, bytes.data(), bytes.size());
}

// The array type takes only literals of eight characters plus the terminator, so a version with
// its padding forgotten does not compile. The length of the file stays right, which leaves the
// version as the only reason to reject it.
void writeVersion(const char (&version)[9]) {
    Settings s = differentBlock();
    std::memcpy(s.version.data(), version, 8);
    testing::writeBytes(kFile, &s, sizeof s);
}

// The padding is part of the version: "0.53a" followed by blanks is refused although the visible
// text matches. A directory under the name gives the same result as no file at all, so an empty
// message is expected for both.
INSTANTIATE_TEST_SUITE_P(
    File, RejectedFileTest,
    ::testing::Values(RejectedFile{"missing", [] {}, kConfigCannotOpen},
                      RejectedFile{"oneByteShort", [] { writeSized(879); }, kConfigWrongLength},
                      RejectedFile{"oneByteLong", [] { writeSized(881); }, kConfigWrongLength},
                      RejectedFile{"otherVersion", [] { writeVersion("0.52a\0\0\0"); }, kConfigWrongPrefix},
                      RejectedFile{"versionWithoutZeroPadding", [] { writeVersion("0.53a   "); },
                                   kConfigWrongPrefix},
                      RejectedFile{"directoryInPlace", [] { std::filesystem::create_directory(kFile); },
                                   kConfigCannotOpen}),
    [](const auto& row) { return std::string(row.param.name); });

// One value spoiled in an otherwise good block. spoil changes the block before it is written, and
// corrected looks at the viewer after the load, since view and angles end up in the scene and not
// only in the settings.
struct BadValue {
    const char* name;
    std::function<void(Settings&)> spoil;
    std::function<bool(const Viewer&)> corrected;  // checks the viewer's records after the load
};

void PrintTo(const BadValue& row, std::ostream* os) { *os << row.name; }

class BadValueTest : public SettingsTest, public ::testing::WithParamInterface<BadValue> {};

// Spoils one thing per run and expects exactly one correction, so a load that also resets a good
// field, or misses the bad one, fails.
TEST_P(BadValueTest, putBackToItsDefault) {
    Settings file = kDefaultSettings;
    file.savedViewState.anglesCopy = ViewAngles{};
    file.reservedValues[0] = 0x7FC00001;  // a NaN in a reserved slot is carried, not corrected
    GetParam().spoil(file);
    writeSettingsFile(file);

    const SettingsLoad load = loadSettings(kFile, viewer.settings, scene.view, scene.angles);
    EXPECT_EQ(0, load.result);
    // Counts corrections, not members: viewBoxInsideOut spoils both corners of the box and is
    // still reported as one.
    EXPECT_EQ(1u, load.correctedFields.size());
    EXPECT_TRUE(GetParam().corrected(viewer));
    EXPECT_EQ(0x7FC00001u, viewer.settings.reservedValues[0]);
    EXPECT_FALSE(settingsLoadMessage(kFile, load).empty());
    // Whatever came in, the shown box can be fitted into a window.
    const SceneBounds& b = scene.view.sceneBounds;
    for (int i = 0; i < 3; ++i) {
        // The comparison below would let an infinite viewHi pass, so finiteness is checked
        // separately.
        EXPECT_TRUE(std::isfinite(b.viewLo[i]) && std::isfinite(b.viewHi[i]));
        EXPECT_GE(b.viewHi[i], b.viewLo[i]);
        EXPECT_GE(b.homeHi[i], b.homeLo[i]);
    }
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// Supplies the expected default boxes, so the rows below need not repeat their numbers.
const ViewState kView{};

// In surfacePainting 1 fills, 2 goes with the enhanced light, 4 is Gouraud and 8 is Phong. Some
// sums are refused: 7 is 1 + 2 + 4, enhanced light with Gouraud, and 12 is 4 + 8, both smooth
// shadings at once. The whole value then returns to 1; the load does not try to keep the part that
// made sense.
INSTANTIATE_TEST_SUITE_P(
    Values, BadValueTest,
    ::testing::Values(
        BadValue{"zoomNaN", [](Settings& s) { s.savedViewState.zoomFactor = kNaN; },
                 [](const Viewer& v) { return v.scene.view.zoomFactor == 1.0f; }},
        BadValue{"zoomNegative", [](Settings& s) { s.savedViewState.zoomFactor = -2.0f; },
                 [](const Viewer& v) { return v.scene.view.zoomFactor == 1.0f; }},
        BadValue{"zoomZero", [](Settings& s) { s.savedViewState.zoomFactor = 0.0f; },
                 [](const Viewer& v) { return v.scene.view.zoomFactor == 1.0f; }},
        BadValue{"pixelScaleInfinite", [](Settings& s) { s.savedViewState.pixelScale = kInf; },
                 [](const Viewer& v) { return v.scene.view.pixelScale == 2.0f; }},
        BadValue{"centreInfinite", [](Settings& s) { s.savedViewState.sceneBounds.centre[1] = -kInf; },
                 [](const Viewer& v) { return v.scene.view.sceneBounds.centre == kView.sceneBounds.centre; }},
        BadValue{"viewLoNaN", [](Settings& s) { s.savedViewState.sceneBounds.viewLo[0] = kNaN; },
                 [](const Viewer& v) { return v.scene.view.sceneBounds.viewLo == kView.sceneBounds.viewLo; }},
        BadValue{"viewBoxInsideOut",
                 [](Settings& s) {
                     // Only y is the wrong way round, 10 above -10, yet all of both corners go
                     // back. Resetting a single corner or axis could leave a box made of two
                     // unrelated ones.
                     s.savedViewState.sceneBounds.viewLo = {-5, 10, -5};
                     s.savedViewState.sceneBounds.viewHi = {5, -10, 5};
                 },
                 [](const Viewer& v) {
                     return v.scene.view.sceneBounds.viewLo == kView.sceneBounds.viewLo &&
                            v.scene.view.sceneBounds.viewHi == kView.sceneBounds.viewHi;
                 }},
        BadValue{"homeBoxInsideOut", [](Settings& s) { s.savedViewState.sceneBounds.homeHi[0] = -1; },
                 [](const Viewer& v) { return v.scene.view.sceneBounds.homeHi == kView.sceneBounds.homeHi; }},
        BadValue{"lampHuge", [](Settings& s) { s.lampBrightness = 1 << 30; },
                 [](const Viewer& v) { return v.settings.lampBrightness == 216; }},
        BadValue{"lampNegative", [](Settings& s) { s.lampBrightness = -4; },
                 [](const Viewer& v) { return v.settings.lampBrightness == 216; }},
        BadValue{"backgroundZero", [](Settings& s) { s.backgroundBrightness = 0; },
                 [](const Viewer& v) { return v.settings.backgroundBrightness == 128; }},
        BadValue{"surfacePainting99", [](Settings& s) { s.surfacePainting = 99; },
                 [](const Viewer& v) { return v.settings.surfacePainting == 1; }},
        BadValue{"surfacePaintingEnhancedAndGouraud", [](Settings& s) { s.surfacePainting = 7; },
                 [](const Viewer& v) { return v.settings.surfacePainting == 1; }},
        BadValue{"surfacePaintingGouraudAndPhong", [](Settings& s) { s.surfacePainting = 12; },
                 [](const Viewer& v) { return v.settings.surfacePainting == 1; }},
        BadValue{"surfacePainting16", [](Settings& s) { s.surfacePainting = 16; },
                 [](const Viewer& v) { return v.settings.surfacePainting == 1; }},
        BadValue{"surfacePaintingNegative", [](Settings& s) { s.surfacePainting = -8; },
                 [](const Viewer& v) { return v.settings.surfacePainting == 1; }},
        BadValue{"edgePaintingNegative", [](Settings& s) { s.edgePainting = -1; },
                 [](const Viewer& v) { return v.settings.edgePainting == 0; }},
        BadValue{"drawMode7", [](Settings& s) { s.drawMode = 7; },
                 [](const Viewer& v) { return v.settings.drawMode == 0; }},
        BadValue{"turnAbove360", [](Settings& s) { s.savedViewState.anglesCopy.turnAngle = 361; },
                 [](const Viewer& v) { return v.scene.angles.turnAngle == 180; }},
        BadValue{"rollAbove360", [](Settings& s) { s.savedViewState.anglesCopy.rollAngle = 65535; },
                 [](const Viewer& v) { return v.scene.angles.rollAngle == 0; }}),
    [](const auto& row) { return std::string(row.param.name); });

// The smooth shadings' values stay as read and are drawn as they ask.
TEST_F(SettingsTest, smoothShadingValuesStay) {
    // Adding 1 to a shading turns filling on: 4 is Gouraud without fill and 5 with it, and 8 and 9
    // do the same for Phong.
    const struct {
        std::int32_t value;
        bool fill;
        SurfaceShading shading;
    } cases[] = {{4, false, SurfaceShading::gouraud},
                 {5, true, SurfaceShading::gouraud},
                 {8, false, SurfaceShading::phong},
                 {9, true, SurfaceShading::phong}};
    // The viewer is not reset between rounds, so every load has to replace the value the round
    // before left.
    for (const auto& c : cases) {
        Settings file = kDefaultSettings;
        file.surfacePainting = c.value;
        writeSettingsFile(file);
        const SettingsLoad load = loadSettings(kFile, viewer.settings, scene.view, scene.angles);
        EXPECT_TRUE(load.correctedFields.empty()) << c.value;
        EXPECT_EQ(c.value, viewer.settings.surfacePainting);
        const RenderOptions o = renderOptionsFrom(viewer.settings);
        EXPECT_EQ(c.fill, o.fillSurfaces) << c.value;
        EXPECT_EQ(c.shading, o.shading) << c.value;
        EXPECT_FALSE(o.enhancedLight) << c.value;
    }
    // Values the dialog never writes draw as the default, flat.
    Settings raw = kDefaultSettings;
    // Handed straight to renderOptionsFrom without a load in between, so the drawing side has to
    // cope with odd values by itself. 6 is 4 + 2, and neither its Gouraud part nor its missing 1
    // has any effect: it draws flat and filled.
    raw.surfacePainting = 6;
    EXPECT_EQ(SurfaceShading::flat, renderOptionsFrom(raw).shading);
    EXPECT_TRUE(renderOptionsFrom(raw).fillSurfaces);
}

// The counterpart to the bad values: 360 degrees stays where 361 is put back, and a background of
// 1 stays where 0 is not accepted.
TEST_F(SettingsTest, valuesAtTheEdgesOfTheirRangesStay) {
    Settings file = kDefaultSettings;
    file.lampBrightness = 255;
    file.backgroundBrightness = 1;
    file.surfacePainting = 3;
    file.edgePainting = 3;
    file.drawMode = 1;
    file.savedViewState.anglesCopy = {360, 0, 360, 0};
    file.savedViewState.sceneBounds.viewLo = {4, 4, 4};
    file.savedViewState.sceneBounds.viewHi = {4, 4, 4};  // a flat box is what a flat model leaves
    writeSettingsFile(file);

    const SettingsLoad load = loadSettings(kFile, viewer.settings, scene.view, scene.angles);
    EXPECT_TRUE(load.correctedFields.empty());
    // Clearing boxFlag is the one change a load makes to a good block, so after this the two must
    // match byte for byte.
    file.boxFlag = 0;
    EXPECT_TRUE(sameBytes(file, viewer.settings));
}

}  // namespace
}  // namespace prismet
