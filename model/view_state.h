// ViewState: the scene and view record (model counters, scene bounds, zoom,
// scale, saved angles, window placement), kept byte-exact because it is saved
// inside the settings block and compared byte by byte between frames.
#pragma once

#include <cstdint>
#include <type_traits>

#include "model/solid.h"

namespace prismet {

struct SceneBounds {
    Vec3f min{0, 0, 0};
    Vec3f max{1, 1, 1};
    Vec3f centre{0, 0, 0};
    Vec3f homeLo{0, 0, 0};
    Vec3f homeHi{100, 100, 100};
    Vec3f panStep{2, 22, 33};
    Vec3f viewLo{0, 0, 0};
    Vec3f viewHi{100, 100, 100};
    Vec3f panOffset{2, 22, 33};
};
static_assert(sizeof(SceneBounds) == 108);

struct ViewAngles {
    std::uint16_t turnAngle = 180;
    std::uint16_t tiltAngle = 180;
    std::uint16_t rollAngle = 0;
    std::uint16_t scrolledFlag = 0;
};
static_assert(sizeof(ViewAngles) == 8);

struct ViewState {
    std::int32_t reserved0 = 0;
    std::int32_t solidCount = 0;
    std::int32_t currentSolid = 0;
    SceneBounds sceneBounds{};
    float zoomFactor = 1.0f;
    float pixelScale = 2.0f;
    std::int32_t reserved1[3] = {};
    ViewAngles anglesCopy{0, 0, 0, 0};
    std::int32_t windowPlacement[4] = {};  // x, y, cx, cy
    std::int32_t reserved2[64] = {};
};
static_assert(sizeof(ViewState) == 420);
static_assert(std::is_trivially_copyable_v<ViewState>);
static_assert(offsetof(ViewState, solidCount) == 4);
static_assert(offsetof(ViewState, currentSolid) == 8);
static_assert(offsetof(ViewState, sceneBounds) == 12);
static_assert(offsetof(ViewState, zoomFactor) == 120);
static_assert(offsetof(ViewState, pixelScale) == 124);
static_assert(offsetof(ViewState, anglesCopy) == 140);
static_assert(offsetof(ViewState, windowPlacement) == 148);

}  // namespace prismet
