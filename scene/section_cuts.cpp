// The kept parts of a section, one per Solid and plane.
#include "scene/section_cuts.h"

#include <algorithm>

#include "model/mesh_problems.h"
#include "scene/matrix.h"
#include "scene/view_transform.h"

namespace prismet {

namespace {

// Exact comparison, with no tolerance: the smallest change in any of the four values counts as a
// new plane and makes cut() drop its parts.
bool samePlane(const SectionPlane& a, const SectionPlane& b) {
    return a.normal == b.normal && a.at == b.at && a.u == b.u && a.w == b.w;
}

}  // namespace

std::optional<SectionPlane> sectionPlaneOf(const SectionView& section, const ViewAngles& angles,
                                           const Vec3f& centre) {
    // The axis modes take section.at as the plane's position as it stands and ignore angles and
    // centre; only the facing mode goes on below the switch.
    switch (section.mode) {
        case SectionMode::off:
            return std::nullopt;
        case SectionMode::x:
            return axisPlane(SectionAxis::x, section.at);
        case SectionMode::y:
            return axisPlane(SectionAxis::y, section.at);
        case SectionMode::z:
            return axisPlane(SectionAxis::z, section.at);
        case SectionMode::facing:
            break;
    }
    // The model direction a pass turns toward the viewer: the third column
    // of Rx Ry Rz.
    ViewRotation rotation;
    setRotationFromViewAngles(rotation, angles);
    const Mat4d r = matMultiply(matMultiply(matRotateX(rotation.angleX), matRotateY(rotation.angleY)),
                                matRotateZ(rotation.angleZ));
    // With row vectors, the z of a turned p is p's dot product with column 2, so that column is
    // the model direction that ends up along z. With all three rotation angles 0, r is the
    // identity and this is (0, 0, 1).
    const Vec3d toward{r[0][2], r[1][2], r[2][2]};
    SectionPlane plane = planeFacing(toward, 0);
    // Here section.at counts from the scene centre along the normal: normal (0, 0, 1), centre (0,
    // 0, 10) and section.at 2 give 12, and 0 cuts through the centre itself.
    plane.at =
        plane.normal[0] * centre[0] + plane.normal[1] * centre[1] + plane.normal[2] * centre[2] + section.at;
    return plane;
}

// The returned list and the pointers in outlines_ refer to members, so they hold only until the
// next cut() or clear().
const SolidList& SectionCuts::cut(const SolidList& list, const SectionPlane& plane, bool keepAbove) {
    if (!samePlane(plane, plane_) || keepAbove != keepAbove_) {
        entries_.clear();
        plane_ = plane;
        keepAbove_ = keepAbove;
    }
    // Parts of Solids nobody shows any more go with them.
    std::erase_if(entries_, [](const Entry& e) { return e.solid.expired(); });
    // Must come before the lookups by key: a new Solid may get a freed one's address and would be
    // taken for it.
    std::erase_if(closedness_, [](const Closedness& c) { return c.solid.expired(); });
    list_.resize(list.size());
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // Indices rather than pointers, since push_back may move the entries. A Solid listed twice
    // finds the entry its first slot made.
    std::vector<std::size_t> entryOf(list.size(), kNone);
    for (std::size_t i = 0; i < list.size(); ++i) {
        list_[i] = list[i];
        const std::shared_ptr<const Solid>& solid = list[i].solid;
        if (!solid) continue;
        auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& e) { return e.key == solid.get(); });
        if (found == entries_.end()) {
            Entry entry;
            entry.key = solid.get();
            entry.solid = solid;
            KeptPart kept = keepSide(*solid, plane, keepAbove);
            entry.part = std::move(kept.solid);
            entry.firstCrossing = kept.firstCrossing;
            entry.outline = cutSolid(*solid, plane);
            entries_.push_back(std::move(entry));
            found = entries_.end() - 1;
        }
        list_[i].solid = found->part;
        entryOf[i] = static_cast<std::size_t>(found - entries_.begin());
    }
    // Pointed to once every entry is in place.
    outlines_.resize(list.size());
    firstCrossings_.resize(list.size());
    closedSurfaces_.assign(list.size(), false);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Asks about the uncut Solid from `list`, not the part in list_, whose rim the cut may
        // have opened.
        if (list[i].solid) closedSurfaces_[i] = closedSurface(list[i].solid);
        outlines_[i] = entryOf[i] == kNone ? &none_ : &entries_[entryOf[i]].outline;
        firstCrossings_[i] = entryOf[i] == kNone ? 0 : entries_[entryOf[i]].firstCrossing;
    }
    return list_;
}

bool SectionCuts::closedSurface(const std::shared_ptr<const Solid>& solid) {
    for (const Closedness& c : closedness_) {
        if (c.key == solid.get()) return c.closed;
    }
    const MeshProblems problems = findMeshProblems(*solid);
    // An empty edge list counts only if the problems were listed, and a Solid without facets has
    // no faulty edge yet encloses nothing.
    const bool closed = problems.listed && problems.edges.empty() && solid->facetCount > 0;
    closedness_.push_back({solid.get(), solid, closed});
    return closed;
}

// outlines_ points into entries_, so the two are emptied together.
void SectionCuts::clear() {
    entries_.clear();
    list_.clear();
    outlines_.clear();
    firstCrossings_.clear();
    closedSurfaces_.clear();
    closedness_.clear();
}

}  // namespace prismet
