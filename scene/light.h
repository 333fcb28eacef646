// The light: its direction in view space and the nine light positions of the
// View menu.
#pragma once

#include <array>
#include <string_view>

#include "model/solid.h"
#include "platform/translation.h"

namespace prismet {

// A light position code: column c (0 right, 1 centre, 2 left) in the low four
// bits, row r (0 upper, 1 middle, 2 lower) in the next four.
inline constexpr int kLightUpperRight = 0x00;
inline constexpr int kLightCentre = 0x11;

struct LightPosition {
    int command;                // menu command 331 + 3 * row + column
    int code;                   // row * 16 + column
    std::string_view menuText;  // English; the front end shows it translated in context "Menu"
    std::string_view name;      // command-line name
};

inline constexpr std::array<LightPosition, 9> kLightPositions{{
    {331, 0x00, QT_TRANSLATE_NOOP("Menu", "U~pper right"), "upper-right"},
    {332, 0x01, QT_TRANSLATE_NOOP("Menu", "~Upper"), "upper"},
    {333, 0x02, QT_TRANSLATE_NOOP("Menu", "Upp~er left"), "upper-left"},
    {334, 0x10, QT_TRANSLATE_NOOP("Menu", "~Right"), "right"},
    {335, 0x11, QT_TRANSLATE_NOOP("Menu", "~Center"), "center"},
    {336, 0x12, QT_TRANSLATE_NOOP("Menu", "~Left"), "left"},
    {337, 0x20, QT_TRANSLATE_NOOP("Menu", "L~ower right"), "lower-right"},
    {338, 0x21, QT_TRANSLATE_NOOP("Menu", "Lo~wer"), "lower"},
    {339, 0x22, QT_TRANSLATE_NOOP("Menu", "Lower le~ft"), "lower-left"},
}};

// nullptr when nothing matches.
const LightPosition* lightPositionByName(std::string_view name);
const LightPosition* lightPositionByCommand(int command);

// The unit vector toward the light of `code`: (-15 (c - 1), -15 (r - 1), 20)
// divided by its length, each component rounded to float.
Vec3f lightVectorFor(int code);

}  // namespace prismet
