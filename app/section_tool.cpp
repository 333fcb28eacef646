// The Section tool: ranges, steps and the scene's section.
#include "app/section_tool.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "scene/section_cuts.h"

namespace prismet {

SectionRange sectionRange(SectionMode mode, const SceneBounds& bounds) {
    switch (mode) {
        case SectionMode::x:
        case SectionMode::y:
        case SectionMode::z: {
            // Relies on x, y and z being consecutive enumerators in that order: y gives index 1.
            const auto axis = static_cast<std::size_t>(mode) - static_cast<std::size_t>(SectionMode::x);
            return {bounds.min[axis], bounds.max[axis]};
        }
        case SectionMode::facing: {
            // Half the box's diagonal, which bounds the box from whichever side it is viewed: a
            // box of 6 x 8 x 24 has halves 3, 4 and 12, so the range is -13 to 13.
            double squares = 0;
            for (std::size_t k = 0; k < 3; ++k) {
                const double half = (double{bounds.max[k]} - bounds.min[k]) / 2;
                squares += half * half;
            }
            const double radius = std::sqrt(squares);
            return {-radius, radius};
        }
        case SectionMode::off:
            break;
    }
    // Off yields the empty range 0..0, for which sliderOfSectionAt returns 0.
    return {};
}

// In a range of -50 to 50, position 250 lies at -50 + 100 * 250 / 1000 = -25; sliderOfSectionAt
// takes -25 back to 250.
double sectionAtOfSlider(const SectionRange& range, int position) {
    const int p = std::clamp(position, 0, kSectionSliderSteps);
    return range.lo + (range.hi - range.lo) * p / kSectionSliderSteps;
}

int sliderOfSectionAt(const SectionRange& range, double at) {
    const double width = range.hi - range.lo;
    // Keeps an empty range from dividing by zero; written as a negation so that a NaN width ends
    // here as well.
    if (!(width > 0)) return 0;
    const double share = std::clamp((at - range.lo) / width, 0.0, 1.0);
    return static_cast<int>(std::lround(share * kSectionSliderSteps));
}

SectionView movedSection(const SectionView& section, const SectionRange& range, int steps) {
    SectionView moved = section;
    // Steps may be negative. In a range of 0 to 200 one step is 2, so three steps up from 199 stop
    // at 200.
    moved.at = std::clamp(section.at + steps * (range.hi - range.lo) * kSectionStepShare, range.lo, range.hi);
    return moved;
}

SectionView sceneSection(Scene& scene) {
    const std::lock_guard lock(scene.mutex);
    return scene.options.section;
}

void setSceneSection(Scene& scene, const SectionView& section) {
    {
        // The section is in place before the count goes up, so whoever reacts to the count finds
        // the new plane. An unchanged section is counted too.
        const std::lock_guard lock(scene.mutex);
        scene.options.section = section;
    }
    // Counted like a drag's step: a pass of a large model gives up for the
    // next place, and the motion copies (cut there) follow the slider.
    ++scene.pendingRedraws;
}

std::optional<KeptSide> keptSideOf(Scene& scene) {
    SectionView section;
    ViewAngles angles;
    Vec3f centre{};
    {
        // Copied under one lock so that section, angles and centre belong to the same moment; the
        // plane is then worked out without holding it.
        const std::lock_guard lock(scene.mutex);
        section = scene.options.section;
        angles = scene.angles;
        centre = scene.view.sceneBounds.centre;
    }
    const std::optional<SectionPlane> plane = sectionPlaneOf(section, angles, centre);
    if (!plane) return std::nullopt;
    return KeptSide{*plane, section.keepAbove};
}

std::optional<Section> cutOfShownModel(Scene& scene) {
    const std::optional<KeptSide> kept = keptSideOf(scene);
    if (!kept || scene.solidCount() == 0) return std::nullopt;
    // The shared pointer keeps the solid alive during the cut, even if the scene drops it
    // meanwhile.
    const std::shared_ptr<const Solid> model = scene.solidAt(0);
    if (!model) return std::nullopt;
    return cutSolid(*model, kept->plane);
}

}  // namespace prismet
