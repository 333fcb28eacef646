// Settings: the 880-byte block of drawing options and saved view that the
// configuration file holds, its defaults, and the start-up load and shutdown save.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "model/solid.h"
#include "model/view_state.h"
#include "render/render_options.h"

namespace prismet {

inline constexpr std::size_t kSettingsSize = 880;
inline constexpr std::size_t kVersionSize = 8;
inline constexpr int kReservedValueCount = 31;

namespace settings_detail {
constexpr std::uint32_t word(std::int32_t v) { return static_cast<std::uint32_t>(v); }
constexpr std::uint32_t word(float v) { return std::bit_cast<std::uint32_t>(v); }
}  // namespace settings_detail

// The 31 words at offsets 80..203 are never interpreted; a block written from
// the defaults holds these integers and floats, kept as raw 32-bit words.
inline constexpr std::array<std::uint32_t, kReservedValueCount> kDefaultReservedValues = [] {
    using settings_detail::word;
    return std::array<std::uint32_t, kReservedValueCount>{
        word(12),    word(0.2f), word(0.02f), word(1),     word(1),    word(1),                // 80-100
        word(5.0f),  word(5.0f), word(1.5f),  word(0.2f),  word(1.0f), word(30.0f),            // 104-124
        word(45.0f), word(0.2f), word(3.0f),  word(5),     word(0.1f), word(0.1f),             // 128-148
        word(2),     word(2),    word(0.05f), word(0.03f), word(1),    word(0),                // 152-172
        word(5.0f),  word(1),    word(1),     word(6),     word(1.0f), word(1),     word(1)};  // 176-200
}();

// All integers are 32-bit signed and all floats IEEE single, little-endian
// in the file; the record is copied to and from the file as raw bytes.
struct Settings {
    std::array<char, kVersionSize> version{'0', '.', '5', '3', 'a', 0, 0, 0};
    std::int32_t reserved8 = 0;
    std::int32_t showAuxSolids = 1;  // non-zero: draw the axis arrows
    std::int32_t boxFlag = 1;        // forced to 0 on every start, otherwise unused
    std::int32_t reserved20 = 0;
    // bit 0 fill surfaces; one of bit 1 Lambert Enhanced, bit 2 Gouraud, bit 3 Phong
    std::int32_t surfacePainting = 1;
    std::int32_t edgePainting = 0;   // bit 0 draw edges, bit 1 shaded edges
    std::int32_t systemPalette = 0;  // state of the options dialog's check box only
    std::int32_t reserved36 = 0;
    std::int32_t drawMode = 0;  // 0 normal; 1 while the axis arrows are drawn
    Vec3f boxMin{0, 0, 0};
    Vec3f boxMax{250, 250, 200};
    std::int32_t lightPosition = 0;  // last chosen light code, never read back
    std::int32_t backgroundBrightness = 128;
    std::int32_t lampBrightness = 216;
    std::array<std::uint32_t, kReservedValueCount> reservedValues = kDefaultReservedValues;
    std::array<std::uint8_t, 256> reserved204{};
    ViewState savedViewState{};
};
static_assert(sizeof(Settings) == kSettingsSize);
static_assert(std::is_trivially_copyable_v<Settings>);
static_assert(std::endian::native == std::endian::little, "the file is the raw little-endian block");
static_assert(offsetof(Settings, reserved8) == 8);
static_assert(offsetof(Settings, showAuxSolids) == 12);
static_assert(offsetof(Settings, boxFlag) == 16);
static_assert(offsetof(Settings, surfacePainting) == 24);
static_assert(offsetof(Settings, edgePainting) == 28);
static_assert(offsetof(Settings, systemPalette) == 32);
static_assert(offsetof(Settings, drawMode) == 40);
static_assert(offsetof(Settings, boxMin) == 44);
static_assert(offsetof(Settings, boxMax) == 56);
static_assert(offsetof(Settings, lightPosition) == 68);
static_assert(offsetof(Settings, backgroundBrightness) == 72);
static_assert(offsetof(Settings, lampBrightness) == 76);
static_assert(offsetof(Settings, reservedValues) == 80);
static_assert(offsetof(Settings, reserved204) == 204);
static_assert(offsetof(Settings, savedViewState) == 460);

inline constexpr Settings kDefaultSettings{};

// surfacePainting bits beside bit 0 (surfaces on): at most one of them is set.
inline constexpr std::int32_t kSurfaceEnhancedBit = 2;
inline constexpr std::int32_t kSurfaceGouraudBit = 4;
inline constexpr std::int32_t kSurfacePhongBit = 8;

// The surfacePainting values the options dialog produces: 0..3, and 4, 5
// (Gouraud) and 8, 9 (Phong), each with surfaces off or on.
constexpr bool isSurfacePaintingValue(std::int32_t v) {
    const std::int32_t choice = v & ~1;
    return v >= 0 && (choice == 0 || choice == kSurfaceEnhancedBit || choice == kSurfaceGouraudBit ||
                      choice == kSurfacePhongBit);
}

struct SettingsLoad {
    int result = 0;                            // ConfigResult of the read
    std::vector<std::string> correctedFields;  // fields put back to their defaults
};

// Start-up load from `path` (see configPath) into `settings`: reads the block;
// when the file is valid, puts out-of-range fields back to their defaults,
// copies the saved view state over `view` (solidCount and currentSolid 0) and
// the saved angles over `angles`. Whatever the result, boxFlag becomes 0. Any
// failure leaves the three records as they were (the defaults at start-up).
SettingsLoad loadSettings(const std::string& path, Settings& settings, ViewState& view, ViewAngles& angles);

// Shutdown save to `path`: copies `angles` into the view's angles copy and
// the view into savedViewState, then writes the block. Returns the
// ConfigResult, which the program ignores.
int saveSettings(const std::string& path, Settings& settings, const ViewState& view,
                 const ViewAngles& angles);

// The drawing options the block asks for. Values the program's own controls
// never produce count as the defaults (other surfacePainting values: filled,
// shaded flat).
RenderOptions renderOptionsFrom(const Settings& settings);

// A one-line text for a load worth telling the user about (a file that exists
// but was not used, or values that were reset); empty for a clean load or a
// missing file.
std::string settingsLoadMessage(const std::string& path, const SettingsLoad& load);

}  // namespace prismet
