// Placing a 3MF build: counts first (with cycle and depth checks, memoised
// per object so shared components cost nothing), then the Solids are
// allocated once at their final size and filled placement by placement.
#include "readers/three_mf_read.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/normal_table.h"
#include "platform/translation.h"
#include "readers/c_file.h"
#include "readers/stl_read.h"
#include "readers/three_mf_model.h"
#include "readers/three_mf_package.h"

namespace prismet {

namespace {

// Counts saturate here instead of wrapping: shared components can double a
// count at every level.
constexpr std::uint64_t kSaturated = 1ull << 62;

// Needs `b` to be at most kSaturated, since the subtraction is unsigned. Sums made here keep to
// that, so a saturated count can be added again: with a = 5 and b = kSaturated the difference is
// 0, 5 exceeds it, and the result stays kSaturated.
std::uint64_t add(std::uint64_t a, std::uint64_t b) { return a > kSaturated - b ? kSaturated : a + b; }

// Sums over placements, not over distinct objects: a mesh of 12 triangles placed three times
// counts 36.
struct Counts {
    std::uint64_t vertices = 0;
    std::uint64_t triangles = 0;
    std::uint64_t beams = 0;
    std::uint64_t beamTriangles = 0;  // among the triangles

    void include(const Counts& other) {
        vertices = add(vertices, other.vertices);
        triangles = add(triangles, other.triangles);
        beams = add(beams, other.beams);
        beamTriangles = add(beamTriangles, other.beamTriangles);
    }
};

// What one placement of an object brings, split by where it goes.
struct Tally {
    Counts model;
    Counts support;
    int height = 0;  // levels of components below the object
    enum : std::uint8_t { fresh, onPath, done } state = fresh;

    // Vertices without triangles still count: they are placed, and their
    // bounds are the model's.
    bool empty() const {
        return model.triangles == 0 && support.triangles == 0 && model.vertices == 0 && support.vertices == 0;
    }
};

// Indices, not the ids written in the package: `part` counts into parts_ in the order the parts
// were read, `object` into that part's objects.
struct ObjectRef {
    std::uint32_t part = 0;
    std::uint32_t object = 0;
};

// x' = x m00 + y m10 + z m20 + m30 and so on, in double.
Vec3f apply(const Transform3mf& m, const std::array<double, 3>& p) {
    Vec3f out{};
    for (std::size_t c = 0; c < 3; ++c) {
        // Rounded to float only here, after compose() has multiplied the whole chain of transforms
        // in double, so nesting adds no float rounding at each level.
        out[c] = static_cast<float>(p[0] * m[c] + p[1] * m[3 + c] + p[2] * m[6 + c] + m[9 + c]);
    }
    return out;
}

// The transform that applies `inner` first and then `outer`.
Transform3mf compose(const Transform3mf& inner, const Transform3mf& outer) {
    Transform3mf out{};
    for (std::size_t r = 0; r < 4; ++r) {
        for (std::size_t c = 0; c < 3; ++c) {
            // Only row 3, the translation, picks up the outer translation, because the unwritten
            // fourth column of the rows is 0, 0, 0, 1. If `inner` moves x by 1 and `outer` doubles
            // x and then moves it by 5, out[9] becomes 5 + 1 * 2 = 7.
            double sum = r == 3 ? outer[9 + c] : 0.0;
            for (std::size_t k = 0; k < 3; ++k) sum += inner[3 * r + k] * outer[3 * k + c];
            out[3 * r + c] = sum;
        }
    }
    return out;
}

// std::tolower is undefined for negative values, which a plain char above 0x7F can have, hence the
// unsigned char parameter.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A Solid being filled: arrays at their final size, counts of what is in.
struct Filling {
    Solid solid;
    std::uint32_t vertices = 0;
    std::uint64_t facets = 0;

    // Call it only with counts that tooLarge() has passed, because the casts to int would cut
    // larger ones. The nothrow form yields null instead of throwing, so false means that memory
    // ran out.
    bool allocate(const Counts& counts) {
        solid.vertexCount = static_cast<int>(counts.vertices);
        solid.facetCount = static_cast<int>(counts.triangles);
        solid.vertices.reset(new (std::nothrow) Vec3f[counts.vertices + 1]);
        solid.facets.reset(new (std::nothrow) Facet[counts.triangles + 1]);
        return solid.vertices && solid.facets;
    }

    // Moves the finished arrays into the load's Solid as the other readers
    // fill it; bounds and flags are the load sequence's job.
    void handTo(Solid& to, const std::string& path, const std::string& unit, const Counts& counts,
                const std::vector<std::string>& warnings) {
        to.vertexCount = solid.vertexCount;
        to.vertices = std::move(solid.vertices);
        to.facetCount = solid.facetCount;
        to.facets = std::move(solid.facets);
        to.sourcePath = path;
        to.unit = unit;
        to.beamCount = counts.beams;
        to.beamFacetCount = counts.beamTriangles;
        to.warnings = warnings;
    }
};

// Works in two walks over the same tree. count() reads parts as they are first named, resolves
// items and components to indices and sums what will be placed; place() then follows the resolved
// indices through emit() and writes. The arrays are sized from the first walk and emit() checks no
// bounds, so a change to what tally() counts, or to which side it counts it for, must be made in
// emit() as well. After a failed count() some tallies may still be marked onPath, so the placer is
// not for reuse.
class BuildPlacer {
public:
    explicit BuildPlacer(ThreeMfPackage& package) : package_(package) {}

    const std::string& problem() const { return problem_; }
    // Needs a count() that has read the start part; before that parts_ is empty and front() is
    // undefined.
    const std::string& unit() const { return parts_.front()->unit; }

    // Reads the start part and counts every placement of its build.
    bool count(const std::string& startPart) {
        std::uint32_t start = 0;
        if (!partOf(startPart, 0, start)) return false;
        // The reference stays valid while items pull in further parts: parts_ holds pointers, so
        // its growth does not move the parts themselves. The start part is the first one read and
        // gets index 0, which unit() and place() rely on when they take parts_.front().
        const ModelPart3mf& root = *parts_[start];
        for (std::size_t i = 0; i < root.items.size(); ++i) {
            ObjectRef ref;
            const std::string what =
                formatText(translate("LoadProblem", "build item %1"), {std::to_string(i + 1)});
            if (!resolve(root.items[i], start, ref, what) || !tally(ref, 0)) return false;
            // Entry i belongs to root.items[i]; place() pairs the two lists by index.
            itemRefs_.push_back(ref);
            const Tally& t = tallyOf(ref);
            model_.include(t.model);
            support_.include(t.support);
        }
        return true;
    }

    const Counts& modelCounts() const { return model_; }
    // What the parts read ask for that is not read, once each.
    const std::vector<std::string>& warnings() const { return warnings_; }
    const Counts& supportCounts() const { return support_; }

    // Places every item; with `split` the support's triangles go to their
    // own Solid.
    void place(Filling& model, Filling& support, bool split) {
        // Without a split both entries point at the model's Filling, so emit() can pick a target
        // by the support flag alone.
        target_[0] = &model;
        target_[1] = split ? &support : &model;
        const ModelPart3mf& root = *parts_.front();
        for (std::size_t i = 0; i < itemRefs_.size(); ++i) emit(itemRefs_[i], root.items[i].transform, false);
    }

private:
    Tally& tallyOf(ObjectRef ref) { return tallies_[ref.part][ref.object]; }

    // The index of a model part, reading it on first use. An empty path is
    // the part `from`.
    bool partOf(const std::string& path, std::uint32_t from, std::uint32_t& out) {
        if (path.empty()) {
            out = from;
            return true;
        }
        const std::string name = path.front() == '/' ? path.substr(1) : path;
        const std::string key = lowerCase(name);
        if (const auto found = partByName_.find(key); found != partByName_.end()) {
            // The same part by another case of its name: unless the package
            // holds both names, when the part meant is unclear.
            if (parts_[found->second]->name != name && !package_.hasPart(name)) {
                problem_ = package_.problem();
                return false;
            }
            out = found->second;
            return true;
        }
        if (!package_.hasPart(name)) {
            if (!package_.problem().empty()) {
                problem_ = package_.problem();
                return false;
            }
            problem_ = formatText(translate("LoadProblem", "the package holds no model part /%1"), {name});
            return false;
        }
        auto part = std::make_unique<ModelPart3mf>();
        // parts_ is empty only while the start part is read, so the third argument is true for
        // that part alone. A part enters the tables below only after it was read without a
        // problem, so a name found in partByName_ stands for a complete part.
        problem_ = readModelPart(package_, name, parts_.empty(), *part);
        if (!problem_.empty()) return false;
        for (const std::string& warning : part->warnings) {
            if (std::find(warnings_.begin(), warnings_.end(), warning) == warnings_.end())
                warnings_.push_back(warning);
        }
        out = static_cast<std::uint32_t>(parts_.size());
        // parts_, tallies_ and componentRefs_ share one part number and must grow together. `out`
        // was taken before the push, so it is the index the new part receives.
        tallies_.emplace_back(part->objects.size());
        componentRefs_.emplace_back(part->components.size());
        parts_.push_back(std::move(part));
        partByName_.emplace(key, out);
        return true;
    }

    // Turns a path and an object id into indices. `from` is the part that contains the use, meant
    // when the use gives no path, and `what` opens the message, as in "build item 2". The call may
    // read a new part, so the per-part tables can grow during it.
    bool resolve(const ObjectUse& use, std::uint32_t from, ObjectRef& out, const std::string& what) {
        if (!partOf(use.path, from, out.part)) return false;
        const ModelPart3mf& part = *parts_[out.part];
        const auto found = part.objectIndex.find(use.objectId);
        if (found == part.objectIndex.end()) {
            problem_ =
                formatText(translate("LoadProblem", "%1 names object %2, which part /%3 does not define"),
                           {what, std::to_string(use.objectId), part.name});
            return false;
        }
        out.object = found->second;
        return true;
    }

    std::string nameOf(ObjectRef ref) const {
        return formatText(translate("LoadProblem", "object %1 of part /%2"),
                          {std::to_string(parts_[ref.part]->objects[ref.object].id), parts_[ref.part]->name});
    }

    // Counts one placement of the object at `depth` levels below an item.
    bool tally(ObjectRef ref, int depth) {
        Tally& t = tallyOf(ref);
        // onPath means the recursion is still inside this object further up, so meeting it again
        // is a cycle. A done object met again is merely shared and passes.
        if (t.state == Tally::onPath) {
            problem_ = formatText(translate("LoadProblem", "%1 contains itself through its components"),
                                  {nameOf(ref)});
            return false;
        }
        // A done object is not walked again, so its stored height stands in for the walk: with
        // height 60 it is accepted at depth 4 (64 in all) and refused at depth 5 (65). A fresh
        // object is checked by its own depth, and its components as the walk reaches them, which
        // also bounds the recursion.
        if (depth + (t.state == Tally::done ? t.height : 0) > kMaxComponentDepth) {
            problem_ =
                formatText(translate("LoadProblem", "components nest more than %1 levels deep (at %2)"),
                           {std::to_string(kMaxComponentDepth), nameOf(ref)});
            return false;
        }
        if (t.state == Tally::done) return true;
        // Set before the components are visited; otherwise a cycle would run on to the depth limit
        // and be reported as deep nesting.
        t.state = Tally::onPath;

        const Object3mf object = parts_[ref.part]->objects[ref.object];
        Tally sum;
        Counts& own = object.support ? sum.support : sum.model;
        own.vertices = object.vertexEnd - object.vertexBegin;
        own.triangles = object.triangleEnd - object.triangleBegin;
        own.beams = object.beams;
        own.beamTriangles = object.beamTriangles;
        for (std::uint32_t c = object.componentBegin; c < object.componentEnd; ++c) {
            ObjectRef child;
            const ObjectUse use = parts_[ref.part]->components[c];
            if (!resolve(use, ref.part, child,
                         formatText(translate("LoadProblem", "a component of %1"), {nameOf(ref)})) ||
                !tally(child, depth + 1)) {
                return false;
            }
            // Kept by component index so that emit() needs no lookup by path and id, and has no
            // failure to report.
            componentRefs_[ref.part][c] = child;
            const Tally& below = tallyOf(child);
            // Support is inherited downwards. A component that counts 10 model and 2 support
            // triangles adds 12 to the support side of a support object, but 10 and 2 to the
            // separate sides of another object. emit() follows the same rule through
            // `underSupport`.
            if (object.support) {
                sum.support.include(below.model);
            } else {
                sum.model.include(below.model);
            }
            sum.support.include(below.support);
            sum.height = std::max(sum.height, below.height + 1);
        }
        sum.state = Tally::done;
        // Replaces the onPath mark by the finished sums once the whole subtree is counted; later
        // placements of the object reuse them without descending.
        tallyOf(ref) = sum;
        return true;
    }

    void emit(ObjectRef ref, const Transform3mf& transform, bool underSupport) {
        // Saves more than time on small files: with two components at each level, 40 levels mean
        // about 2^40 calls, and the size limits would not stop them when no vertex or triangle is
        // counted.
        if (tallyOf(ref).empty()) return;
        const ModelPart3mf& part = *parts_[ref.part];
        const Object3mf& object = part.objects[ref.object];
        const bool support = underSupport || object.support;
        Filling& to = *target_[support ? 1 : 0];

        // Taken before this object's vertices are appended, because its triangles index from its
        // own first vertex. With 8 vertices already in the target, a local triangle 0, 1, 2 gets
        // the corners 8, 9, 10.
        const std::uint32_t base = to.vertices;
        for (std::uint32_t v = object.vertexBegin; v < object.vertexEnd; ++v) {
            to.solid.vertices[to.vertices++] = apply(transform, part.vertices[v]);
        }
        for (std::uint64_t i = object.triangleBegin; i < object.triangleEnd; ++i) {
            const auto& local = part.triangles[i];
            StlFacetRecord record{};
            Facet& facet = to.solid.facets[to.facets++];
            for (std::size_t k = 0; k < 3; ++k) {
                facet.corner[k] = base + local[k];
                // The normal comes from the corners as placed, so the vertices must be written
                // before this loop.
                std::memcpy(record.vertex[k], to.solid.vertices[facet.corner[k]].data(),
                            sizeof record.vertex[k]);
            }
            facetNormal(record);
            facet.normalIndex = normalIndexOf(Vec3f{record.normal[0], record.normal[1], record.normal[2]});
            facet.facetFlags = 0;
        }
        for (std::uint32_t c = object.componentBegin; c < object.componentEnd; ++c) {
            // The component's own transform acts first, then the one gathered from the levels
            // above.
            emit(componentRefs_[ref.part][c], compose(part.components[c].transform, transform), support);
        }
    }

    ThreeMfPackage& package_;
    std::string problem_;
    std::vector<std::unique_ptr<ModelPart3mf>> parts_;
    std::unordered_map<std::string, std::uint32_t> partByName_;
    // By part, then by object index.
    std::vector<std::vector<Tally>> tallies_;
    // By part, then by component index; filled only for components of objects that tally() has
    // walked.
    std::vector<std::vector<ObjectRef>> componentRefs_;
    std::vector<ObjectRef> itemRefs_;
    Counts model_;
    Counts support_;
    std::vector<std::string> warnings_;
    Filling* target_[2] = {};
};

LoadResult refuse(const std::string& path, const std::string& cause) {
    return refusedBecause(kErrFormat, LoadStatus::refused, path, cause);
}

// Refuses a Solid that a corner index or the facet array cannot hold.
std::string tooLarge(const Counts& counts) {
    if (counts.vertices > kMaxVertexCount) {
        return formatText(translate("LoadProblem", "the build places more than %1 vertices into one model"),
                          {countText(kMaxVertexCount)});
    }
    // A saturated count lies far above this limit, 2^62 against 2^26, so sums that would have
    // overflowed end in this refusal.
    if (counts.triangles > kMaxPlacedTriangles) {
        return formatText(translate("LoadProblem", "the build places more than %1 triangles into one model"),
                          {countText(kMaxPlacedTriangles)});
    }
    return {};
}

LoadResult readPackage(const std::string& path, FileToRead& opened, Solid& model, Solid* support) {
    ThreeMfPackage package;
    // release() gives the stream up to the package, so `opened` no longer closes it.
    if (!package.open(opened.file.release(), opened.size)) return refuse(path, package.problem());
    const std::string start = package.startPart();
    if (start.empty()) return refuse(path, package.problem());

    BuildPlacer placer(package);
    if (!placer.count(start)) return refuse(path, placer.problem());
    Counts modelCounts = placer.modelCounts();
    const Counts supportCounts = placer.supportCounts();
    // Both sides need triangles for a split: a build of support objects alone loads into `model`
    // and leaves `support` untouched.
    const bool split = support != nullptr && modelCounts.triangles > 0 && supportCounts.triangles > 0;
    // place() will write the support into the model's arrays too, so they must be sized, and
    // checked against the limits, for both.
    if (!split) modelCounts.include(supportCounts);
    std::string problem = tooLarge(modelCounts);
    if (problem.empty() && split) problem = tooLarge(supportCounts);
    if (!problem.empty()) return refuse(path, problem);

    Filling modelFill;
    Filling supportFill;
    if (!modelFill.allocate(modelCounts) || (split && !supportFill.allocate(supportCounts))) {
        return refusedNoMemory(path);
    }
    placer.place(modelFill, supportFill, split);

    // The caller's Solids are first touched here, after the last step that can refuse the file.
    modelFill.handTo(model, path, placer.unit(), modelCounts, placer.warnings());
    // The support gets an empty warning list, so each warning is reported once, with the model.
    if (split) supportFill.handTo(*support, path, placer.unit(), supportCounts, {});
    return {};
}

}  // namespace

LoadResult readThreeMf(const std::string& path, Solid* model, Solid* support) {
    if (model == nullptr) return {LoadStatus::noSolid, {}};
    return readThreeMf(ModelSource(path), model, support);
}

LoadResult readThreeMf(const ModelSource& source, Solid* model, Solid* support) {
    if (model == nullptr) return {LoadStatus::noSolid, {}};
    const std::string& path = source.name();
    // The zip library asks the stream for its descriptor.
    FileToRead opened = openToRead(source);
    if (opened.file) {
        CFile shared = source.sharedStream();
        // errno is read straight after the failed call, before anything else can change it. The
        // size and the regular flag stay those found by openToRead().
        opened.error = shared ? 0 : errno;
        opened.file = std::move(shared);
    }
    if (!opened.file) return refusedBecause(kErrOpen, LoadStatus::cannotOpen, path, openCause(opened));
    if (!opened.regular) return refusedBecause(kErrRead, LoadStatus::cannotRead, path, openCause(opened));
    if (opened.size == 0) return refuse(path, translate("LoadProblem", "the file is empty"));
    // Containers that grow while parts are read and counted throw when memory runs out; the large
    // arrays report it through allocate() instead.
    try {
        return readPackage(path, opened, *model, support);
    } catch (const std::bad_alloc&) {
        return refusedNoMemory(path);
    }
}

}  // namespace prismet
