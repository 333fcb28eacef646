// The standard views of the View menu and Turn over, as changes of ViewAngles,
// for either up axis.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "model/view_state.h"
#include "platform/translation.h"
#include "scene/up_axis.h"

namespace prismet {

// Whole-degree angles of one view.
struct ViewTriple {
    std::uint16_t turnAngle;
    std::uint16_t tiltAngle;
    std::uint16_t rollAngle;
};

struct StandardView {
    int command;                // menu command 311..319
    std::string_view menuText;  // English; the front end shows it translated in context "Menu"
    std::string_view name;      // command-line name
    // With z up.
    std::uint16_t turnAngle;
    std::uint16_t tiltAngle;
    std::uint16_t rollAngle;
    // With y up: the model drawn as the z-up angles draw it after a quarter
    // turn about x that takes +y onto +z. That turn comes before the tilt's
    // own turn about x, so these are the z-up angles with the tilt a quarter
    // turn further on.
    ViewTriple yUp;
};

inline constexpr std::array<StandardView, 9> kStandardViews{{
    {311, QT_TRANSLATE_NOOP("Menu", "~Top"), "top", 180, 180, 0, {180, 270, 0}},
    {312, QT_TRANSLATE_NOOP("Menu", "~Bottom"), "bottom", 180, 0, 0, {180, 90, 0}},
    {313, QT_TRANSLATE_NOOP("Menu", "~Front"), "front", 180, 90, 0, {180, 180, 0}},
    {314, QT_TRANSLATE_NOOP("Menu", "~Back"), "back", 0, 90, 0, {0, 180, 0}},
    {315, QT_TRANSLATE_NOOP("Menu", "~Left"), "left", 270, 90, 0, {270, 180, 0}},
    {316, QT_TRANSLATE_NOOP("Menu", "~Right"), "right", 90, 90, 0, {90, 180, 0}},
    {317, QT_TRANSLATE_NOOP("Menu", "~Iso"), "izo", 240, 120, 30, {240, 210, 30}},
    {318, QT_TRANSLATE_NOOP("Menu", "Iso ~1"), "izo1", 30, 30, 60, {30, 120, 60}},
    {319, QT_TRANSLATE_NOOP("Menu", "Iso ~2"), "izo2", 120, 45, 45, {120, 135, 45}},
}};

inline constexpr int kTurnOverCommand = 320;

// nullptr when nothing matches.
const StandardView* standardViewByCommand(int command);
const StandardView* standardViewByName(std::string_view name);

// The view's three angles for `up`.
ViewTriple standardViewAngles(const StandardView& view, UpAxis up);

// Copies the view's three angles for `up` into `angles` (a scene's angles,
// written on the main thread under the scene's lock); scrolledFlag stays.
void applyStandardView(const StandardView& view, ViewAngles& angles, UpAxis up = UpAxis::z);

// turnAngle = (turnAngle + 180) mod 360; the other angles stay. The same for
// either up axis: a turn about the window's vertical axis comes after the
// tilt, so it turns a y-up model over as it turns the z-up one.
void turnOver(ViewAngles& angles);

}  // namespace prismet
