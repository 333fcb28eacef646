// The standard views of the View menu and Turn over, as changes of ViewAngles.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "model/view_state.h"
#include "platform/translation.h"

namespace prismet {

struct StandardView {
    int command;                // menu command 311..319
    std::string_view menuText;  // English; the front end shows it translated in context "Menu"
    std::string_view name;      // command-line name
    std::uint16_t turnAngle;
    std::uint16_t tiltAngle;
    std::uint16_t rollAngle;
};

inline constexpr std::array<StandardView, 9> kStandardViews{{
    {311, QT_TRANSLATE_NOOP("Menu", "~Top"), "top", 180, 180, 0},
    {312, QT_TRANSLATE_NOOP("Menu", "~Bottom"), "bottom", 180, 0, 0},
    {313, QT_TRANSLATE_NOOP("Menu", "~Front"), "front", 180, 90, 0},
    {314, QT_TRANSLATE_NOOP("Menu", "~Back"), "back", 0, 90, 0},
    {315, QT_TRANSLATE_NOOP("Menu", "~Left"), "left", 270, 90, 0},
    {316, QT_TRANSLATE_NOOP("Menu", "~Right"), "right", 90, 90, 0},
    {317, QT_TRANSLATE_NOOP("Menu", "~Iso"), "izo", 240, 120, 30},
    {318, QT_TRANSLATE_NOOP("Menu", "Iso ~1"), "izo1", 30, 30, 60},
    {319, QT_TRANSLATE_NOOP("Menu", "Iso ~2"), "izo2", 120, 45, 45},
}};

inline constexpr int kTurnOverCommand = 320;

// nullptr when nothing matches.
const StandardView* standardViewByCommand(int command);
const StandardView* standardViewByName(std::string_view name);

// Copies the view's three angles into `angles` (a scene's angles, written
// on the main thread under the scene's lock); scrolledFlag stays.
void applyStandardView(const StandardView& view, ViewAngles& angles);

// turnAngle = (turnAngle + 180) mod 360; the other angles stay.
void turnOver(ViewAngles& angles);

}  // namespace prismet
