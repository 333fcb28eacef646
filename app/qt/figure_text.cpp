// Figures and unit symbols for the panels.
#include "app/qt/figure_text.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace prismet {

// Zero gets its own branch because log10 has no value there, and very large or very small
// magnitudes take exponent form instead of long digit strings.
QString figureText(double value) {
    const QLocale locale;
    const double magnitude = std::abs(value);
    if (magnitude == 0) return locale.toString(0);
    if (magnitude >= 1e12 || magnitude < 1e-4) return locale.toString(value, 'g', 6);
    // For 12.5 the floored log10 is 1, so four decimals give 12.5000, later trimmed to 12.5; from
    // a million on, zero decimals keep every whole digit.
    const int decimals = std::clamp(5 - static_cast<int>(std::floor(std::log10(magnitude))), 0, 9);
    QString text = locale.toString(value, 'f', decimals);
    // Without decimals, trailing zeros are part of the number: 1200000 must not shrink to 12.
    if (decimals > 0) {
        while (text.endsWith(locale.zeroDigit())) text.chop(1);
        if (text.endsWith(locale.decimalPoint())) text.chop(locale.decimalPoint().size());
    }
    return text;
}

QString unitSymbolText(const std::string& unit) {
    if (unit.empty()) return QCoreApplication::translate("prismet::FactsDock", "units");
    if (unit == "micron") return QStringLiteral("µm");
    if (unit == "millimeter") return QStringLiteral("mm");
    if (unit == "centimeter") return QStringLiteral("cm");
    if (unit == "meter") return QStringLiteral("m");
    if (unit == "inch") return QStringLiteral("in");
    if (unit == "foot") return QStringLiteral("ft");
    return QString::fromStdString(unit);
}

}  // namespace prismet
