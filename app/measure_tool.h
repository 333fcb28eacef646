// MeasureTool: what Tools > Measure keeps between clicks (one point, then a
// second and their distance, then a new first point) and the figures and
// prompts it shows for them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/vec3d.h"
#include "scene/surface_pick.h"

namespace prismet {

struct MeasurePoint {
    Vec3d point{};
    bool snapped = false;  // a corner of the facet, not the point under the pointer
    double area = 0;       // the facet's
    Vec3d normal{};        // the facet's unit normal
    std::string unit;      // the Solid's unit (a 3MF's), empty for plain units
    bool onCut = false;    // on a section's cut: `normal` is the cut's, there is no facet
};

// One line of figures: its name and its value with the unit, both shown.
struct MeasureFact {
    std::string name;
    std::string value;
};

// How the figures are written: numbers in the user's locale, and a Solid's
// unit as its symbol. The defaults write six significant digits with a
// point and the unit as it is named ("units" for none).
struct MeasureFormat {
    std::function<std::string(double)> number;
    std::function<std::string(const std::string&)> unit;
};

// What the status bar asks for or reports while measuring.
enum class MeasurePrompt { firstPoint, secondPoint, missed, notReady, outOfMemory };

// The prompt in the user's language.
std::string measurePromptText(MeasurePrompt prompt);

class MeasureTool {
public:
    bool active() const { return active_; }
    // Entering starts without points; leaving forgets them.
    void setActive(bool on);

    // A click's pick: true when it met a facet (the first of two points, the
    // second, or after two a new first). A click beside every model leaves
    // the points as they were.
    bool click(const SurfacePick& pick, const std::string& unit);
    const std::vector<MeasurePoint>& points() const { return points_; }
    // Between two points; 0 with fewer.
    double distance() const;
    MeasurePrompt prompt() const;

    // The figures of the points: one point with its facet's area and normal,
    // or two with their distance and its x, y and z parts (second minus first).
    std::vector<MeasureFact> facts(const MeasureFormat& format = {}) const;

private:
    bool active_ = false;
    std::vector<MeasurePoint> points_;
};

// The facts as lines of text, name and value separated by a tab.
std::string measureFactsText(const std::vector<MeasureFact>& facts);

}  // namespace prismet
