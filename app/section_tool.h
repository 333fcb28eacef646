// The Section tool's logic: the range a plane moves in, the slider's and the
// keys' steps along it, and the scene's section set and measured.
#pragma once

#include <optional>

#include "model/section.h"
#include "render/render_options.h"
#include "scene/scene.h"
#include "scene/surface_pick.h"

namespace prismet {

// Slider positions across a range.
inline constexpr int kSectionSliderSteps = 1000;
// A key press or a wheel notch moves the plane this share of its range.
inline constexpr double kSectionStepShare = 0.01;

struct SectionRange {
    double lo = 0;
    double hi = 0;
};

// Where a plane in `mode` can lie for a scene of `bounds`: across x, y or z
// the scene's extent on that axis; facing the viewer, the radius of the
// sphere about the scene's centre that holds its box, to either side.
SectionRange sectionRange(SectionMode mode, const SceneBounds& bounds);

// The plane's place at slider `position` (0..kSectionSliderSteps), and the
// position nearest a place (clamped to the range).
double sectionAtOfSlider(const SectionRange& range, int position);
int sliderOfSectionAt(const SectionRange& range, double at);

// `section` moved by `steps` steps of the range's kSectionStepShare, kept
// within the range.
SectionView movedSection(const SectionView& section, const SectionRange& range, int steps);

// The section the scene draws, read and written under its lock; a change
// counts as a redraw request, as each step of a drag does.
SectionView sceneSection(Scene& scene);
void setSceneSection(Scene& scene, const SectionView& section);

// The side of the scene's section that frames draw now; none while off.
std::optional<KeptSide> keptSideOf(Scene& scene);

// The cut of the scene's model (slot 0) by the scene's section as a frame
// would cut it now; none while the section is off or no model is shown.
std::optional<Section> cutOfShownModel(Scene& scene);

}  // namespace prismet
