// Figures as the panels show them: six significant digits in the user's
// locale, and a 3MF's unit by its usual symbol.
#pragma once

#include <QString>
#include <string>

namespace prismet {

// Six significant digits, without an exponent for everyday sizes and
// without trailing zeros.
QString figureText(double value);
// "mm" for a 3MF's "millimeter" and so on; "units" for a format without a
// unit (as the facts panel translates it).
QString unitSymbolText(const std::string& unit);

}  // namespace prismet
