// Numbers in dialog entry fields: shown as "%.2f" and "%i" show them and read
// back as "%f" and "%i" read them, in the "C" locale whatever the desktop's.
#pragma once

#include <string>
#include <string_view>

namespace prismet {

// "%.2f" of the value (a float is widened to double first, as printf does).
std::string formatFixed2(double value);

// "%i" of the value.
std::string formatInteger(int value);

// Reads a number from the start of the text as "%f" does: leading white space,
// sign, digits, decimal point, exponent, hexadecimal, "inf", "nan"; text after
// the number is ignored. False, and `value` unchanged, when no number is there.
bool parseFloatField(std::string_view text, float& value);

// Reads an integer as "%i" does (0x for hexadecimal, a leading 0 for octal).
// A number beyond the int range saturates at INT_MIN or INT_MAX rather than
// wrapping. False, and `value` unchanged, when no number is there.
bool parseIntegerField(std::string_view text, int& value);

}  // namespace prismet
