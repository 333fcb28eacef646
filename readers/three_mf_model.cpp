// Reading a 3MF model part: a small state machine over the core and beam
// lattice elements, fed by the streaming XML parser; other namespaces'
// elements are passed over.
#include "readers/three_mf_model.h"

#include <algorithm>
#include <array>

#include "model/load_problem.h"
#include "model/solid.h"
#include "platform/translation.h"
#include "readers/three_mf_extensions.h"
#include "readers/three_mf_lattice.h"
#include "readers/three_mf_values.h"
#include "readers/three_mf_xml.h"

namespace prismet {

namespace {

// Namespace strings are compared whole by nsOf, so a near match, such as another year in the path,
// counts as a foreign namespace and its elements are passed over.
constexpr std::string_view kCoreNamespace = "http://schemas.microsoft.com/3dmanufacturing/core/2015/02";
constexpr std::string_view kProductionNamespace =
    "http://schemas.microsoft.com/3dmanufacturing/production/2015/06";

// The units the standard lists.
constexpr std::array<std::string_view, 6> kUnits = {"micron", "millimeter", "centimeter",
                                                    "inch",   "foot",       "meter"};

// Why a triangle's index names none of its object's `count` vertices.
std::string outsideCause(std::uint64_t triangle, std::uint64_t index, std::uint64_t count) {
    // Both numbers count from 0, as the file's own indices do. With 8 vertices the last valid
    // index is 7, so a triangle naming 8 is refused with "only 8 vertices".
    const std::string number = std::to_string(triangle);
    const std::string shown = std::to_string(index);
    if (count == 0) {
        return formatText(
            translate("LoadProblem", "triangle %1 names vertex %2, but the object has no vertices"),
            {number, shown});
    }
    // One vertex has its own sentence because the general one is worded for a plural.
    if (count == 1) {
        return formatText(
            translate("LoadProblem",
                      "triangle %1 names vertex %2, but the object has only 1 vertex (counted from 0)"),
            {number, shown});
    }
    return formatText(
        translate("LoadProblem",
                  "triangle %1 names vertex %2, but the object has only %3 vertices (counted from 0)"),
        {number, shown, countText(count)});
}

// Which namespace an element is of, as far as this reader cares.
enum class Ns { core, lattice, balls, other };

// An element with no namespace counts as core, so a model that leaves out its xmlns still reads.
// Everything not matched here becomes other, which startElement passes over together with its
// whole subtree.
Ns nsOf(std::string_view ns) {
    if (ns.empty() || ns == kCoreNamespace) return Ns::core;
    if (ns == kBeamLatticeNamespace) return Ns::lattice;
    if (ns == kBallsNamespace) return Ns::balls;
    return Ns::other;
}

// Where in the document the parser stands; anything else is passed over.
enum class Where {
    // Serves two ends: it is what here() gives while no element is open, and what enter() returns
    // for an element to be passed over or refused.
    outside,
    model,
    resources,
    object,
    mesh,
    vertices,
    triangles,
    components,
    build,
    lattice,
    beams,
    balls,
    // An element whose attributes hold all that is read from it. Its children are passed over,
    // since enter() opens nothing below it.
    leaf
};

// Children that may appear once in their parent, as bits of its record.
enum Once : std::uint8_t {
    // Values repeat between groups because each group belongs to another parent, and each open
    // element has its own `seen` byte. Only bits of one parent must differ: kVertices, kTriangles
    // and kLattice are 1, 2 and 4, all children of a mesh.
    kResources = 1,
    kBuild = 2,
    kMesh = 1,
    kComponents = 2,
    kVertices = 1,
    kTriangles = 2,
    kLattice = 4,
    kBeams = 1,
    kBalls = 2,
    kComponent = 1,  // not once, but at least once
};

// An element being read and the children it has shown so far.
struct Open {
    Where where;
    std::uint8_t seen = 0;
};

// Turns the parser's start and end events into a ModelPart3mf. startElement asks enter() what a
// new element means in its parent; a known one goes on stack_, any other raises ignoring_ until
// its end. Attributes are read when an element starts, while checks that need all the children,
// the object's end ranges and the lattice's tubes wait for endElement. Objects share the part's
// arrays, so the object being read is the last in part_.objects, and its data is whatever was
// appended since it opened.
class ModelPartReader : public XmlPartReader {
public:
    ModelPartReader(ModelPart3mf& part, bool start) : XmlPartReader(part.name), part_(part), start_(start) {}

protected:
    void startElement(XmlName name, const char** attributes) override {
        const Ns ns = nsOf(name.ns);
        // Only the root meets an empty stack with nothing being ignored. A foreign root has to
        // stop the read here, or the next test would pass over the whole document in silence.
        if (stack_.empty() && ignoring_ == 0 && ns != Ns::core) {
            fail(formatText(translate("LoadProblem", "the root element is <%1> of %2, not a 3MF <model>"),
                            {name.local, name.ns}));
            return;
        }
        // Counts depth, not elements: inside a foreign <a><b/></a> it goes 1, 2, 1, 0. While it is
        // above zero even core elements are skipped, so a <vertex> nested in a foreign element
        // never reaches the mesh.
        if (ignoring_ > 0 || ns == Ns::other) {
            ++ignoring_;
            return;
        }
        const Where next = enter(ns, name.local, attributes);
        // A refused element is counted as ignored too, so each start either pushes on stack_ or
        // raises ignoring_, and endElement can undo exactly one of them.
        if (next == Where::outside) {
            ++ignoring_;
        } else {
            stack_.push_back({next});
        }
    }

    void endElement(XmlName /*name*/) override {
        // Must come before the stack is touched: the end of an ignored element has no entry there,
        // and popping would close its parent instead.
        if (ignoring_ > 0) {
            --ignoring_;
            return;
        }
        const Open closing = stack_.back();
        switch (closing.where) {
            case Where::model:
                closeModel(closing.seen);
                break;
            case Where::object:
                closeObject(closing.seen);
                break;
            case Where::components:
                // The bit is set as each component starts, so it is missing only when <components>
                // had no <component> child of the core namespace.
                if ((closing.seen & kComponent) == 0)
                    fail(inObject(translate("LoadProblem", "its <components> holds no component")));
                break;
            case Where::lattice:
                closeLattice();
                break;
            default:
                break;
        }
        stack_.pop_back();
    }

private:
    Where here() const { return stack_.empty() ? Where::outside : stack_.back().where; }

    // A child that may come once: `opened` the first time; outside, with the
    // parse stopped, the second.
    Where once(Where opened, std::uint8_t bit, std::string_view child, std::string_view parent) {
        // The child is not pushed yet, so the top of the stack is still the parent, and the bit
        // lands in the parent's record. The reference is good only until the next push.
        std::uint8_t& seen = stack_.back().seen;
        if ((seen & bit) != 0) {
            const std::string cause =
                formatText(translate("LoadProblem", "a second <%1> in <%2>"), {child, parent});
            // A repeated <resources> or <build> belongs to the model, where there may be no object
            // to name, so its cause goes out bare. Other repeats happen inside an object and name
            // it.
            fail(here() == Where::model || here() == Where::outside ? cause : inObject(cause));
            return Where::outside;
        }
        seen |= bit;
        return opened;
    }

    // The context an element opens, or outside when it is passed over.
    Where enter(Ns ns, std::string_view local, const char** attributes) {
        const bool core = ns == Ns::core;
        const bool lattice = ns == Ns::lattice;
        // Decides by the parent first, so the same name means something only in its place: a
        // <triangles> directly in an <object> is passed over. A case that breaks out of the switch
        // ends in outside, which skips the element without refusing the file.
        switch (here()) {
            case Where::outside:
                if (local != "model") {
                    fail(formatText(translate("LoadProblem", "the root element is <%1>, not a 3MF <model>"),
                                    {local}));
                    return Where::outside;
                }
                return openModel(attributes) ? Where::model : Where::outside;
            case Where::model:
                if (core && local == "resources") return once(Where::resources, kResources, local, "model");
                if (core && local == "build") return once(Where::build, kBuild, local, "model");
                break;
            case Where::resources:
                if (core && local == "object") return openObject(attributes) ? Where::object : Where::outside;
                break;
            case Where::object:
                // The inner once() runs first and has already marked the bit when alone() looks at
                // the record, which is how alone() can see both kinds of content at the second
                // one.
                if (core && local == "mesh") return alone(once(Where::mesh, kMesh, local, "object"));
                if (core && local == "components")
                    return alone(once(Where::components, kComponents, local, "object"));
                break;
            case Where::mesh:
                if (core && local == "vertices") return once(Where::vertices, kVertices, local, "mesh");
                if (core && local == "triangles") return once(Where::triangles, kTriangles, local, "mesh");
                if (lattice && local == "beamlattice")
                    return openLattice(once(Where::lattice, kLattice, local, "mesh"), attributes);
                break;
            case Where::vertices:
                if (core && local == "vertex") addVertex(attributes);
                // A core child other than <vertex> becomes a leaf and adds nothing. A child of a
                // lattice namespace is passed over.
                return core ? Where::leaf : Where::outside;
            case Where::triangles:
                if (core && local == "triangle") addTriangle(attributes);
                return core ? Where::leaf : Where::outside;
            case Where::components:
                if (core && local == "component") {
                    // Set before the attributes are read, so a component that addUse refuses is
                    // reported for its own cause and still counts as present.
                    stack_.back().seen |= kComponent;
                    addUse(attributes, part_.components, false);
                }
                return core ? Where::leaf : Where::outside;
            case Where::build:
                if (core && local == "item") addUse(attributes, part_.items, true);
                return core ? Where::leaf : Where::outside;
            case Where::lattice:
                if (lattice && local == "beams") return once(Where::beams, kBeams, local, "beamlattice");
                // The namespace is not tested, so <balls> reads in the balls, lattice or core
                // namespace alike; foreign ones were dropped in startElement. The same holds for
                // <ball> below.
                if (local == "balls") return once(Where::balls, kBalls, local, "beamlattice");
                break;
            case Where::beams:
                if (lattice && local == "beam") latticeStep(lattice_.addBeam(attributes, latticeMesh()));
                return Where::leaf;
            case Where::balls:
                if (local == "ball") latticeStep(lattice_.addBall(attributes, latticeMesh()));
                return Where::leaf;
            case Where::leaf:
                break;
        }
        return Where::outside;
    }

    // Without a unit attribute the part keeps its default, millimeter. False means that the read
    // was stopped with a cause.
    bool openModel(const char** attributes) {
        if (const char* unit = xmlAttribute(attributes, "unit")) {
            const std::string_view value = trimmed(unit);
            if (std::find(kUnits.begin(), kUnits.end(), value) == kUnits.end()) {
                fail(formatText(translate("LoadProblem",
                                          "unit \"%1\" is none of micron, millimeter, centimeter, inch, foot "
                                          "and meter"),
                                {shownValue(unit)}));
                return false;
            }
            // Copies the text: `value` only views the parser's attribute, while the part outlives
            // this call.
            part_.unit = value;
        }
        if (const char* required = xmlAttribute(attributes, "requiredextensions")) {
            // An extension the part requires but this reader does not read is a warning, not a
            // refusal, so the rest of the model still loads. The search keeps each warning to one
            // entry.
            for (std::string& cause : unreadRequiredExtensions(required, rootNamespaces())) {
                if (std::find(part_.warnings.begin(), part_.warnings.end(), cause) == part_.warnings.end())
                    part_.warnings.push_back(std::move(cause));
            }
        }
        return true;
    }

    // The start part must place something, or say that it places nothing.
    void closeModel(std::uint8_t seen) {
        // Only the start part must have both children. A part reached through a reference may hold
        // just resources, so it passes with either one missing.
        if (!start_ || ((seen & kBuild) != 0 && (seen & kResources) != 0)) return;
        if ((seen & (kBuild | kResources)) == 0) {
            fail(translate("LoadProblem", "the model holds neither <resources> nor <build>"));
        } else if ((seen & kBuild) == 0) {
            fail(translate("LoadProblem", "the model holds no <build>"));
        } else {
            fail(translate("LoadProblem", "the model holds no <resources>"));
        }
    }

    // Registers the object before its content is read, so that inObject and the vertex and
    // triangle counts refer to it from its first child on. Causes here are reported without
    // inObject, because the last object in the list, if there is one, is not this one.
    bool openObject(const char** attributes) {
        Object3mf object;
        const char* id = xmlAttribute(attributes, "id");
        if (id == nullptr || !readInteger3mf(id, object.id) || object.id <= 0) {
            fail(translate("LoadProblem", "an object needs a positive id"));
            return false;
        }
        if (const char* type = xmlAttribute(attributes, "type")) {
            const std::string_view t = trimmed(type);
            // Any other type, or none, leaves the object a normal one; an unknown type is not
            // refused.
            object.support = t == "support" || t == "solidsupport";
        }
        const auto index = static_cast<std::uint32_t>(part_.objects.size());
        // The index is the place the object takes in the push_back below, so nothing may be added
        // to objects in between. emplace leaves an existing id as it was, and its false result is
        // what reveals the duplicate.
        if (!part_.objectIndex.emplace(object.id, index).second) {
            fail(formatText(translate("LoadProblem", "object %1 is defined twice"),
                            {std::to_string(object.id)}));
            return false;
        }
        // Begins are the shared arrays' present sizes. After a first object of 8 vertices the
        // second begins at 8; the ends equal the begins, an empty range, until closeObject moves
        // them.
        object.vertexBegin = object.vertexEnd = static_cast<std::uint32_t>(part_.vertices.size());
        object.triangleBegin = object.triangleEnd = part_.triangles.size();
        object.componentBegin = object.componentEnd = static_cast<std::uint32_t>(part_.components.size());
        part_.objects.push_back(object);
        return true;
    }

    // An object is a mesh or is made of components, never both.
    Where alone(Where opened) {
        // Equality with both bits, 1 | 2 = 3, is true only when the second kind has just been
        // opened, in either order.
        if (opened != Where::outside && stack_.back().seen == (kMesh | kComponents)) {
            fail(inObject(translate("LoadProblem", "it has both a <mesh> and <components>")));
            return Where::outside;
        }
        return opened;
    }

    // Closes the ranges at the arrays' present sizes. The lattice ended earlier, inside the mesh,
    // so its tubes and balls fall within the object's vertices and triangles.
    void closeObject(std::uint8_t seen) {
        if ((seen & (kMesh | kComponents)) == 0) {
            fail(inObject(translate("LoadProblem", "it has neither a <mesh> nor <components>")));
            return;
        }
        Object3mf& object = part_.objects.back();
        object.vertexEnd = static_cast<std::uint32_t>(part_.vertices.size());
        object.triangleEnd = part_.triangles.size();
        object.componentEnd = static_cast<std::uint32_t>(part_.components.size());
    }

    // Valid only after openObject has added an object: back() on an empty vector is undefined. The
    // same holds for inObject, which takes the id from here.
    const Object3mf& object() const { return part_.objects.back(); }
    // A cause inside the open object: "object 3: " and the cause.
    std::string inObject(std::string_view cause) const {
        return formatText(translate("LoadProblem", "object %1: %2"), {std::to_string(object().id), cause});
    }

    // Made afresh for each call, with references to the part's vectors, so it stays right when
    // they grow. The vertex limit applies to the open object and the triangle limit to the part as
    // a whole.
    LatticeMesh latticeMesh() {
        return {part_.vertices, part_.triangles, object().vertexBegin, kMaxVertexCount, kMaxTrianglesPerPart};
    }

    // An empty cause is success; any other stops the parse under the object's name.
    void latticeStep(const std::string& cause) {
        if (!cause.empty()) fail(inObject(cause));
    }

    // Takes the result of once() and hands a refusal straight on, so a second lattice in a mesh
    // does not replace the first. A new reader is assigned so that no attribute, beam or ball of
    // an earlier object's lattice carries over.
    Where openLattice(Where opened, const char** attributes) {
        if (opened == Where::outside) return opened;
        lattice_ = LatticeReader();
        bool clipped = false;
        const std::string cause = lattice_.open(attributes, clipped);
        if (!cause.empty()) {
            fail(inObject(cause));
            return Where::outside;
        }
        if (clipped) {
            const std::string note = translate(
                "LoadProblem", "a beam lattice is drawn whole: clipping it by a mesh is not done here");
            if (std::find(part_.warnings.begin(), part_.warnings.end(), note) == part_.warnings.end())
                part_.warnings.push_back(note);
        }
        return Where::lattice;
    }

    // Tubes and spheres are made only at the lattice's end, when both <beams> and <balls> have
    // been read in whatever order they came. The counts go to the object, and the reader is then
    // reset, which drops the beams and balls it held.
    void closeLattice() {
        LatticeAdded added;
        latticeStep(lattice_.finish(latticeMesh(), added));
        Object3mf& object = part_.objects.back();
        object.beams += added.beams;
        object.beamTriangles += added.triangles;
        lattice_ = LatticeReader();
    }

    // The hot path: one call per vertex of the part.
    void addVertex(const char** attributes) {
        std::array<double, 3> v{};
        int seen = 0;
        // Attributes come as name, value, name, value and end with a null name, hence the step of
        // two.
        for (const char** a = attributes; *a != nullptr; a += 2) {
            const char* n = a[0];
            // Passes over names other than exactly x, y or z. The first character is tested first,
            // so n[1] is read only when the name is not empty.
            if (n[0] < 'x' || n[0] > 'z' || n[1] != '\0') continue;
            const int axis = n[0] - 'x';
            if (!readDouble3mf(trimmed(a[1]), v[static_cast<std::size_t>(axis)])) {
                fail(inObject(
                    formatText(translate("LoadProblem", "vertex coordinate %1=\"%2\" is not a number"),
                               {n, shownValue(a[1])})));
                return;
            }
            seen |= 1 << axis;
        }
        // x, y and z set bits 1, 2 and 4, so 7 means all three were given. A vertex with only x
        // and y gives 3 and is refused instead of getting z = 0.
        if (seen != 7) {
            fail(inObject(translate("LoadProblem", "a vertex needs x, y and z")));
            return;
        }
        // Subtracting vertexBegin makes the limit count this object's vertices alone, not those of
        // the objects before it.
        if (part_.vertices.size() - object().vertexBegin >= kMaxVertexCount) {
            fail(inObject(
                formatText(translate("LoadProblem", "more than %1 vertices"), {countText(kMaxVertexCount)})));
            return;
        }
        part_.vertices.push_back(v);
    }

    // The other hot path: one call per triangle.
    void addTriangle(const char** attributes) {
        std::array<std::uint32_t, 3> t{};
        int seen = 0;
        // Counts the vertices read so far, so <vertices> has to come before <triangles>: in the
        // other order the count is 0 and even index 0 is refused.
        const std::uint64_t count = part_.vertices.size() - object().vertexBegin;
        const std::uint64_t number = part_.triangles.size() - object().triangleBegin;
        for (const char** a = attributes; *a != nullptr; a += 2) {
            const char* n = a[0];
            // Accepts exactly v1, v2 and v3; other attributes, such as material ones, are passed
            // over. Each test guards the next character's read against running past the name's
            // end.
            if (n[0] != 'v' || n[1] < '1' || n[1] > '3' || n[2] != '\0') continue;
            const int k = n[1] - '1';
            std::uint64_t index = 0;
            if (!readInteger3mf(a[1], index)) {
                fail(inObject(
                    formatText(translate("LoadProblem", "triangle %1 has %2=\"%3\", not a vertex index"),
                               {std::to_string(number), n, a[1]})));
                return;
            }
            if (index >= count) {
                fail(inObject(outsideCause(number, index, count)));
                return;
            }
            // Stored as the file gives it, counted from the object's first vertex. vertexBegin is
            // not added, so whoever uses a triangle must add it to reach the shared array.
            t[static_cast<std::size_t>(k)] = static_cast<std::uint32_t>(index);
            seen |= 1 << k;
        }
        if (seen != 7) {
            fail(inObject(formatText(translate("LoadProblem", "triangle %1 needs v1, v2 and v3"),
                                     {std::to_string(number)})));
            return;
        }
        // The limit, 67108864 triangles, is on the whole part, so nothing is subtracted and the
        // cause names no object.
        if (part_.triangles.size() >= kMaxTrianglesPerPart) {
            fail(formatText(translate("LoadProblem", "more than %1 triangles in one part"),
                            {countText(kMaxTrianglesPerPart)}));
            return;
        }
        part_.triangles.push_back(t);
    }

    // `item` tells a build item from a component.
    void addUse(const char** attributes, std::vector<ObjectUse>& uses, bool item) {
        ObjectUse use;
        const char* id = xmlAttribute(attributes, "objectid");
        if (id == nullptr || !readInteger3mf(id, use.objectId) || use.objectId <= 0) {
            fail(item ? translate("LoadProblem", "a build item needs a positive objectid")
                      : translate("LoadProblem", "a component needs a positive objectid"));
            return;
        }
        // Without this attribute the use keeps the identity transform it was made with.
        if (const char* transform = xmlAttribute(attributes, "transform")) {
            if (!parseTransform3mf(transform, use.transform)) {
                fail(formatText(
                    item ? translate("LoadProblem", "the transform of a build item is not 12 numbers: \"%1\"")
                         : translate("LoadProblem", "the transform of a component is not 12 numbers: \"%1\""),
                    {transform}));
                return;
            }
        }
        if (const char* path = xmlAttribute(attributes, "path", kProductionNamespace))
            use.path = std::string(trimmed(path));
        uses.push_back(std::move(use));
    }

    // Filled in place and not owned: the part must outlive the reader, and after a refusal it
    // holds whatever was read up to then.
    ModelPart3mf& part_;
    bool start_;
    // The open elements that are understood, root first; empty before the root opens. It stays
    // unchanged while ignoring_ is above zero.
    std::vector<Open> stack_;
    std::uint64_t ignoring_ = 0;
    LatticeReader lattice_;
};

}  // namespace

// Takes exactly 12 numbers parted by XML white space, with more allowed at either end. "1 0 0 0 1
// 0 0 0 1 5 0 0" gives a move of 5 along x. On false, `out` may already be partly overwritten, so
// callers must discard it.
bool parseTransform3mf(const char* text, Transform3mf& out) {
    const std::string_view all(text);
    std::size_t pos = 0;
    for (double& value : out) {
        while (pos < all.size() && isXmlSpace(all[pos])) ++pos;
        std::size_t end = pos;
        while (end < all.size() && !isXmlSpace(all[end])) ++end;
        // An empty token means the text ran out early: with 11 numbers the twelfth round finds end
        // == pos.
        if (end == pos || !readDouble3mf(all.substr(pos, end - pos), value)) return false;
        pos = end;
    }
    while (pos < all.size() && isXmlSpace(all[pos])) ++pos;
    // Anything left after the twelfth number, such as a thirteenth, makes the text no transform.
    return pos == all.size();
}

std::string readModelPart(ThreeMfPackage& package, const std::string& name, bool start, ModelPart3mf& part) {
    // The name must be set before the reader is made, because its constructor passes part.name on
    // to the base class.
    part.name = name;
    ModelPartReader reader(part, start);
    if (!package.readPart(name, reader))
        return package.problem().empty() ? reader.problem() : package.problem();
    return {};
}

}  // namespace prismet
