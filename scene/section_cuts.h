// SectionCuts: the parts of a pass's Solids that a section keeps, and the
// outlines of the cut, made once per plane and kept while it stays.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "model/section.h"
#include "model/solid_table.h"
#include "model/view_state.h"
#include "render/render_options.h"

namespace prismet {

// The plane `section` cuts along in a pass seen at `angles` of a scene
// centred on `centre`; none while the section is off. A plane facing the
// viewer has its normal toward the viewer.
std::optional<SectionPlane> sectionPlaneOf(const SectionView& section, const ViewAngles& angles,
                                           const Vec3f& centre);

class SectionCuts {
public:
    // `list` with each Solid replaced by its part on the kept side of
    // `plane`. A part (and its outline) is made the first time a Solid
    // meets the plane; a new plane makes them all again. Throws
    // std::bad_alloc when memory runs out. Used by the drawing thread.
    const SolidList& cut(const SolidList& list, const SectionPlane& plane, bool keepAbove);
    // The outline of each entry of the last cut's list, where the plane
    // crosses its Solid (no loops for an empty slot).
    const std::vector<const Section*>& outlines() const { return outlines_; }
    // Whether each entry's Solid is a closed surface (every edge shared by
    // two facets in opposite directions), whose cut can be filled.
    const std::vector<bool>& closedSurfaces() const { return closedSurfaces_; }
    // Where the new vertices on the plane begin in each entry's part (its
    // vertex count for an empty slot): edges between two of them are the
    // rim the cut opened, not a fault of the model.
    const std::vector<std::uint32_t>& firstCrossings() const { return firstCrossings_; }
    // Lets go of every part, for when the section is switched off.
    void clear();

private:
    struct Entry {
        const Solid* key = nullptr;  // compared only, never read through
        std::weak_ptr<const Solid> solid;
        std::shared_ptr<const Solid> part;
        std::uint32_t firstCrossing = 0;
        Section outline;
    };
    SectionPlane plane_{};
    bool keepAbove_ = false;
    std::vector<Entry> entries_;
    SolidList list_;
    std::vector<const Section*> outlines_;
    std::vector<std::uint32_t> firstCrossings_;
    std::vector<bool> closedSurfaces_;
    // Closedness is the Solid's own, whatever the plane: kept while it is shown.
    struct Closedness {
        const Solid* key = nullptr;
        std::weak_ptr<const Solid> solid;
        bool closed = false;
    };
    std::vector<Closedness> closedness_;
    bool closedSurface(const std::shared_ptr<const Solid>& solid);
    Section none_;
};

}  // namespace prismet
