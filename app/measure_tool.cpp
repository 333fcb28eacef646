// The measure tool's clicks and the figures it writes for them.
#include "app/measure_tool.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/translation.h"

namespace prismet {

namespace {

// Collects up to two picked points and turns them into translated lines of name and value. click
// stores a copy of what the pick reported, and facts later chooses its lines by the number of
// stored points, writing figures through a Writer that uses the caller's formatter or the plain
// fallback. prompt follows from the same count, so no separate step has to be kept in line with
// the points. measureFactsText then joins the finished lines into one text.
constexpr const char* kContext = "MeasureTool";
// Relative, not absolute: it is multiplied by the size of the figures at hand, so a tiny model
// keeps its small coordinates.
constexpr double kNoiseShare = 1e-12;

double largestPart(const Vec3d& v) { return std::max({std::abs(v[0]), std::abs(v[1]), std::abs(v[2])}); }

std::string plainNumber(double value) {
    char text[32];
    // -0.0 compares equal to 0 and is replaced by a plain 0.0. Six digits turn 1234567 into
    // 1.23457e+06, which fits the buffer easily.
    std::snprintf(text, sizeof text, "%.6g", value == 0 ? 0.0 : value);  // no "-0"
    return text;
}

std::string plainUnit(const std::string& unit) {
    return unit.empty() ? translate(kContext, QT_TRANSLATE_NOOP("MeasureTool", "units")) : unit;
}

// The formatter's number and unit, or the plain ones.
struct Writer {
    // Only a reference, so a Writer must not outlive the format it was made from.
    const MeasureFormat& format;

    std::string number(double value) const {
        return format.number ? format.number(value) : plainNumber(value);
    }
    // The power goes after the finished unit, formatted or plain: "mm" with "²" gives "mm²".
    std::string unit(const std::string& name, const char* power) const {
        return (format.unit ? format.unit(name) : plainUnit(name)) + power;
    }
    // Parts smaller than the rounding of figures of size `scale` are noise
    // of the ray's arithmetic: they are written as 0.
    std::string triple(const Vec3d& v, double scale = 0) const {
        std::string text;
        for (std::size_t a = 0; a < 3; ++a) {
            if (a > 0) text += ", ";
            // For the point (1000, 1e-10, 5) the scale is 1000 and the limit 1e-9, so y is written
            // as 0. With the default scale 0 just an exact zero matches, which also strips the
            // sign of -0.0 before a caller's formatter sees it.
            text += number(std::abs(v[a]) <= scale * kNoiseShare ? 0.0 : v[a]);
        }
        return text;
    }
};

}  // namespace

std::string measurePromptText(MeasurePrompt prompt) {
    switch (prompt) {
        case MeasurePrompt::firstPoint:
            return translate(kContext,
                             QT_TRANSLATE_NOOP("MeasureTool", "Measure: click a point on the model"));
        case MeasurePrompt::secondPoint:
            return translate(kContext, QT_TRANSLATE_NOOP("MeasureTool", "Measure: click a second point"));
        case MeasurePrompt::missed:
            return translate(kContext,
                             QT_TRANSLATE_NOOP("MeasureTool", "Measure: no model under the pointer"));
        case MeasurePrompt::notReady:
            return translate(kContext,
                             QT_TRANSLATE_NOOP("MeasureTool", "Measure: preparing the model for picking…"));
        case MeasurePrompt::outOfMemory:
            return translate(
                kContext,
                QT_TRANSLATE_NOOP("MeasureTool", "Measure: not enough memory to pick points on this model"));
    }
    return {};
}

void MeasureTool::setActive(bool on) {
    active_ = on;
    // Clears in both directions, so switching on while already active also drops the points.
    points_.clear();
}

bool MeasureTool::click(const SurfacePick& pick, const std::string& unit) {
    // A negative target means the pick met nothing. This test comes before the clearing below, so
    // a miss does not cost the user a finished measurement.
    if (!active_ || pick.target < 0) return false;
    // A third click starts over, which keeps the list at two points at most; facts and distance
    // rely on that.
    if (points_.size() == 2) points_.clear();
    points_.push_back({pick.point, pick.vertex >= 0, pick.area, pick.normal, unit, pick.onCut});
    return true;
}

double MeasureTool::distance() const {
    if (points_.size() < 2) return 0;
    const Vec3d d = minus(points_[1].point, points_[0].point);
    return std::sqrt(dot(d, d));
}

MeasurePrompt MeasureTool::prompt() const {
    // Two points ask for a first point again, because the next click begins a new pair. The other
    // prompts describe failed picks and are not derived from the points.
    return points_.size() == 1 ? MeasurePrompt::secondPoint : MeasurePrompt::firstPoint;
}

std::vector<MeasureFact> MeasureTool::facts(const MeasureFormat& format) const {
    const Writer w{format};
    std::vector<MeasureFact> facts;
    if (points_.size() == 1) {
        const MeasurePoint& p = points_[0];
        facts.push_back({p.snapped ? translate(kContext, QT_TRANSLATE_NOOP("MeasureTool", "Vertex"))
                                   : translate(kContext, QT_TRANSLATE_NOOP("MeasureTool", "Point")),
                         w.triple(p.point, largestPart(p.point)) + ' ' + w.unit(p.unit, "")});
        // A cut has no facet, so the area line is left out and the normal gets its own name.
        if (p.onCut) {
            facts.push_back(
                {translate(kContext, QT_TRANSLATE_NOOP("MeasureTool", "Cut normal")), w.triple(p.normal, 1)});
            return facts;
        }
        facts.push_back({translate(kContext, QT_TRANSLATE_NOOP("MeasureTool", "Facet area")),
                         w.number(p.area) + ' ' + w.unit(p.unit, "²")});
        // A unit normal has parts of at most 1, so scale 1 writes anything up to 1e-12 as 0.
        facts.push_back(
            {translate(kContext, QT_TRANSLATE_NOOP("MeasureTool", "Facet normal")), w.triple(p.normal, 1)});
        return facts;
    }
    if (points_.size() != 2) return facts;
    for (std::size_t i = 0; i < 2; ++i) {
        const MeasurePoint& p = points_[i];
        const std::string pattern = p.snapped
                                        ? translate(kContext, QT_TRANSLATE_NOOP("MeasureTool", "Vertex %1"))
                                        : translate(kContext, QT_TRANSLATE_NOOP("MeasureTool", "Point %1"));
        facts.push_back({formatText(pattern, {std::to_string(i + 1)}),
                         w.triple(p.point, largestPart(p.point)) + ' ' + w.unit(p.unit, "")});
    }
    const std::string& unit = points_[0].unit;
    facts.push_back({translate(kContext, QT_TRANSLATE_NOOP("MeasureTool", "Distance")),
                     w.number(distance()) + ' ' + w.unit(unit, "")});
    // The noise limit comes from the coordinates, not from their difference, since subtracting
    // large figures leaves rounding errors of their size. Points at x 1000 and 1000.0000000001
    // differ by about 1e-10, under the limit of 1e-9, and are written as 0.
    facts.push_back({translate(kContext, QT_TRANSLATE_NOOP("MeasureTool", "Along x, y, z")),
                     w.triple(minus(points_[1].point, points_[0].point),
                              std::max(largestPart(points_[0].point), largestPart(points_[1].point))) +
                         ' ' + w.unit(unit, "")});
    return facts;
}

std::string measureFactsText(const std::vector<MeasureFact>& facts) {
    std::string text;
    // Each line ends with a newline, the last one too; an empty list gives an empty text.
    for (const MeasureFact& f : facts) text += f.name + '\t' + f.value + '\n';
    return text;
}

}  // namespace prismet
