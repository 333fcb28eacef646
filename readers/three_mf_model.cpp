// Reading a 3MF model part: a small state machine over the core elements,
// fed by the streaming XML parser; other namespaces' elements are passed over.
#include "readers/three_mf_model.h"

#include <charconv>
#include <cstring>
#include <limits>

#include "model/load_problem.h"
#include "model/solid.h"
#include "platform/translation.h"
#include "readers/three_mf_xml.h"

namespace prismet {

namespace {

// Turns the XML events of one model part into flat arrays of vertices, triangles, components and
// build items, with each object holding ranges into them. readModelPart streams the part from the
// package into a ModelPartReader, whose enter() decides from the element on top of the stack what
// a new element means and where its attributes go. An object's ranges start empty when it opens
// and are completed when it closes, so its data must be appended in between. On a problem the text
// is returned and the part keeps what was read before it.
constexpr std::string_view kCoreNamespace = "http://schemas.microsoft.com/3dmanufacturing/core/2015/02";
constexpr std::string_view kProductionNamespace =
    "http://schemas.microsoft.com/3dmanufacturing/production/2015/06";

// The four white space characters of XML; std::isspace would also accept others and depend on the
// locale.
bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The text between leading and trailing white space.
std::string_view trimmed(const char* text) {
    while (isXmlSpace(*text)) ++text;
    std::size_t length = std::strlen(text);
    while (length > 0 && isXmlSpace(text[length - 1])) --length;
    return {text, length};
}

// Takes the whole text or nothing: "1.5mm" fails because parsing stops before the end, and an
// empty text fails in from_chars. The decimal point does not depend on the locale.
bool readDouble(std::string_view text, double& out) {
    // An explicit plus sign is valid XML Schema; from_chars takes none.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // With the plus gone, "+-3" would otherwise read as -3.
        if (!text.empty() && text.front() == '-') return false;
    }
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && stop == end;
}

// Why a triangle's index names none of its object's `count` vertices.
std::string outsideCause(std::uint64_t triangle, std::uint64_t index, std::uint64_t count) {
    const std::string number = std::to_string(triangle);
    const std::string shown = std::to_string(index);
    if (count == 0) {
        return formatText(
            translate("LoadProblem", "triangle %1 names vertex %2, but the object has no vertices"),
            {number, shown});
    }
    if (count == 1) {
        return formatText(
            translate("LoadProblem",
                      "triangle %1 names vertex %2, but the object has only 1 vertex (counted from 0)"),
            {number, shown});
    }
    // Counting from 0 is spelled out because index 8 in an object of 8 vertices is already one too
    // far.
    return formatText(
        translate("LoadProblem",
                  "triangle %1 names vertex %2, but the object has only %3 vertices (counted from 0)"),
        {number, shown, countText(count)});
}

// The text must be one integer that fits T, with white space allowed around it: " 12 " gives 12,
// "12.0" fails at the point, and "-1" fails when T is unsigned.
template <typename T>
bool readInteger(const char* text, T& out) {
    const std::string_view t = trimmed(text);
    const char* end = t.data() + t.size();
    const auto [stop, error] = std::from_chars(t.data(), end, out);
    return error == std::errc() && stop == end && !t.empty();
}

// Where in the document the parser stands; anything else is passed over.
enum class Where { outside, model, resources, object, mesh, vertices, triangles, components, build, leaf };

// Start and end tags must stay balanced between the two members that track depth: an element is
// either pushed on stack_ or counted in ignoring_, and its end tag undoes the same one.
class ModelPartReader : public XmlPartReader {
public:
    ModelPartReader(ModelPart3mf& part) : XmlPartReader(part.name), part_(part) {}

protected:
    void startElement(XmlName name, const char** attributes) override {
        // An element without a namespace counts as core, so a document that declares none can
        // still be read.
        const bool core = name.ns.empty() || name.ns == kCoreNamespace;
        if (stack_.empty() && ignoring_ == 0 && !core) {
            fail(formatText(translate("LoadProblem", "the root element is <%1> of %2, not a 3MF <model>"),
                            {name.local, name.ns}));
            return;
        }
        // Inside a skipped element even core elements are skipped, so a <vertex> nested in foreign
        // content adds nothing. Counting depth finds the matching end: a skipped element with one
        // child takes the count to 1, 2, 1 and 0.
        if (ignoring_ > 0 || !core) {
            ++ignoring_;
            return;
        }
        const Where next = enter(name.local, attributes);
        if (next == Where::outside) {
            ++ignoring_;
        } else {
            stack_.push_back(next);
        }
    }

    void endElement(XmlName /*name*/) override {
        if (ignoring_ > 0) {
            --ignoring_;
            return;
        }
        // The ranges are closed while the object is still on top of the stack, after its children
        // have appended their data.
        if (stack_.back() == Where::object) closeObject();
        stack_.pop_back();
    }

private:
    Where here() const { return stack_.empty() ? Where::outside : stack_.back(); }

    // The context a core element opens, or outside when it is passed over.
    Where enter(std::string_view local, const char** attributes) {
        switch (here()) {
            case Where::outside:
                if (local != "model") {
                    fail(formatText(translate("LoadProblem", "the root element is <%1>, not a 3MF <model>"),
                                    {local}));
                    return Where::outside;
                }
                // Without the attribute the part keeps its default, "millimeter". The text is
                // stored without checking that it names a known unit.
                if (const char* unit = xmlAttribute(attributes, "unit")) part_.unit = trimmed(unit);
                return Where::model;
            case Where::model:
                if (local == "resources") return Where::resources;
                if (local == "build") return Where::build;
                break;
            case Where::resources:
                // A refused object must not go on the stack, or its end tag would run
                // closeObject() on the object before it.
                if (local == "object") return openObject(attributes) ? Where::object : Where::outside;
                break;
            case Where::object:
                if (local == "mesh") return Where::mesh;
                if (local == "components") return Where::components;
                break;
            case Where::mesh:
                if (local == "vertices") return Where::vertices;
                if (local == "triangles") return Where::triangles;
                break;
            case Where::vertices:
                if (local == "vertex") addVertex(attributes);
                // A leaf is pushed even for an element that is not a vertex, so that its end tag
                // has something to pop. Whatever is nested in a leaf is passed over.
                return Where::leaf;
            case Where::triangles:
                if (local == "triangle") addTriangle(attributes);
                return Where::leaf;
            case Where::components:
                if (local == "component") addUse(attributes, part_.components, false);
                return Where::leaf;
            case Where::build:
                if (local == "item") addUse(attributes, part_.items, true);
                return Where::leaf;
            case Where::leaf:
                break;
        }
        return Where::outside;
    }

    bool openObject(const char** attributes) {
        Object3mf object;
        const char* id = xmlAttribute(attributes, "id");
        if (id == nullptr || !readInteger(id, object.id) || object.id <= 0) {
            fail(translate("LoadProblem", "an object needs a positive id"));
            return false;
        }
        if (const char* type = xmlAttribute(attributes, "type")) {
            const std::string_view t = trimmed(type);
            object.support = t == "support" || t == "solidsupport";
        }
        // The object's place is taken before it is appended: the third object gets index 2.
        const auto index = static_cast<std::uint32_t>(part_.objects.size());
        // emplace leaves an existing entry alone, so one lookup both registers the id and detects
        // a duplicate, before anything is added to objects.
        if (!part_.objectIndex.emplace(object.id, index).second) {
            fail(formatText(translate("LoadProblem", "object %1 is defined twice"),
                            {std::to_string(object.id)}));
            return false;
        }
        // Each range starts empty at the current end of its shared array. After a first object
        // with 8 vertices and 12 triangles, the next one begins at vertex 8 and triangle 12.
        object.vertexBegin = object.vertexEnd = static_cast<std::uint32_t>(part_.vertices.size());
        object.triangleBegin = object.triangleEnd = part_.triangles.size();
        object.componentBegin = object.componentEnd = static_cast<std::uint32_t>(part_.components.size());
        part_.objects.push_back(object);
        return true;
    }

    // Objects do not nest, so whatever was appended since openObject() belongs to the last object,
    // and the current array sizes are the ends of its ranges.
    void closeObject() {
        Object3mf& object = part_.objects.back();
        object.vertexEnd = static_cast<std::uint32_t>(part_.vertices.size());
        object.triangleEnd = part_.triangles.size();
        object.componentEnd = static_cast<std::uint32_t>(part_.components.size());
    }

    const Object3mf& object() const { return part_.objects.back(); }
    // A cause inside the open object: "object 3: " and the cause.
    std::string inObject(std::string_view cause) const {
        return formatText(translate("LoadProblem", "object %1: %2"), {std::to_string(object().id), cause});
    }

    // The hot path: one call per vertex of the part.
    void addVertex(const char** attributes) {
        std::array<double, 3> v{};
        int seen = 0;
        // The attributes are a flat list of name and value pointers in turn, ended by a null name.
        // Walking it once avoids a search for each coordinate.
        for (const char** a = attributes; *a != nullptr; a += 2) {
            const char* n = a[0];
            // The first character is tested first, so an empty name is rejected before n[1] would
            // reach past its terminator.
            if (n[0] < 'x' || n[0] > 'z' || n[1] != '\0') continue;
            const int axis = n[0] - 'x';
            if (!readDouble(trimmed(a[1]), v[static_cast<std::size_t>(axis)])) {
                fail(inObject(formatText(
                    translate("LoadProblem", "vertex coordinate %1=\"%2\" is not a number"), {n, a[1]})));
                return;
            }
            seen |= 1 << axis;
        }
        // The bits 1, 2 and 4 stand for x, y and z, so 7 means that all three were given. With
        // only x and z the sum is 5, and y would silently stay 0.
        if (seen != 7) {
            fail(inObject(translate("LoadProblem", "a vertex needs x, y and z")));
            return;
        }
        // The limit is per object, hence the subtraction; testing before the append lets an object
        // hold exactly the maximum.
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
        // Counts the vertices read so far, so an object's vertices must come before the triangles
        // that use them.
        const std::uint64_t count = part_.vertices.size() - object().vertexBegin;
        // The triangle's number for messages, counted from 0 within its object.
        const std::uint64_t number = part_.triangles.size() - object().triangleBegin;
        for (const char** a = attributes; *a != nullptr; a += 2) {
            const char* n = a[0];
            if (n[0] != 'v' || n[1] < '1' || n[1] > '3' || n[2] != '\0') continue;
            const int k = n[1] - '1';
            std::uint64_t index = 0;
            if (!readInteger(a[1], index)) {
                fail(inObject(
                    formatText(translate("LoadProblem", "triangle %1 has %2=\"%3\", not a vertex index"),
                               {std::to_string(number), n, a[1]})));
                return;
            }
            // Compared as a full 64-bit value before it is narrowed; 4294967296 would otherwise
            // turn into 0 and name a real vertex.
            if (index >= count) {
                fail(inObject(outsideCause(number, index, count)));
                return;
            }
            t[static_cast<std::size_t>(k)] = static_cast<std::uint32_t>(index);
            seen |= 1 << k;
        }
        if (seen != 7) {
            fail(inObject(formatText(translate("LoadProblem", "triangle %1 needs v1, v2 and v3"),
                                     {std::to_string(number)})));
            return;
        }
        // Unlike the vertex limit, this one spans all objects of the part: 1 << 26 is 67,108,864
        // triangles.
        if (part_.triangles.size() >= kMaxTrianglesPerPart) {
            fail(formatText(translate("LoadProblem", "more than %1 triangles in one part"),
                            {countText(kMaxTrianglesPerPart)}));
            return;
        }
        part_.triangles.push_back(t);
    }

    // `item` tells a build item from a component.
    void addUse(const char** attributes, std::vector<ObjectUse>& uses, bool item) {
        // Starts with the identity transform and an empty path, which stay when the attributes are
        // absent.
        ObjectUse use;
        const char* id = xmlAttribute(attributes, "objectid");
        // Only the form of the id is checked. It is not looked up here, so a use may name an
        // object that this part does not define.
        if (id == nullptr || !readInteger(id, use.objectId) || use.objectId <= 0) {
            fail(item ? translate("LoadProblem", "a build item needs a positive objectid")
                      : translate("LoadProblem", "a component needs a positive objectid"));
            return;
        }
        if (const char* transform = xmlAttribute(attributes, "transform")) {
            if (!parseTransform3mf(transform, use.transform)) {
                fail(formatText(
                    item ? translate("LoadProblem", "the transform of a build item is not 12 numbers: \"%1\"")
                         : translate("LoadProblem", "the transform of a component is not 12 numbers: \"%1\""),
                    {transform}));
                return;
            }
        }
        // The attribute counts only in the production namespace. A leading '/' is kept as written.
        if (const char* path = xmlAttribute(attributes, "path", kProductionNamespace))
            use.path = trimmed(path);
        uses.push_back(std::move(use));
    }

    // Held by reference, so the part must outlive the reader.
    ModelPart3mf& part_;
    std::vector<Where> stack_;
    // Depth inside a skipped element; 0 while elements are being interpreted.
    std::uint64_t ignoring_ = 0;
};

}  // namespace

// Numbers are split at white space only, so commas make the text fail. On failure `out` may
// already hold the first few values, and the caller must discard it.
bool parseTransform3mf(const char* text, Transform3mf& out) {
    const std::string_view all(text);
    std::size_t pos = 0;
    for (double& value : out) {
        while (pos < all.size() && isXmlSpace(all[pos])) ++pos;
        std::size_t end = pos;
        while (end < all.size() && !isXmlSpace(all[end])) ++end;
        // An empty token means that the text ran out early, as with 11 numbers.
        if (end == pos || !readDouble(all.substr(pos, end - pos), value)) return false;
        pos = end;
    }
    while (pos < all.size() && isXmlSpace(all[pos])) ++pos;
    // Anything but white space after the twelfth number, such as a thirteenth, makes the text
    // invalid.
    return pos == all.size();
}

std::string readModelPart(ThreeMfPackage& package, const std::string& name, ModelPart3mf& part) {
    // Set before the reader is built, because its constructor passes the part's name on to the
    // base class.
    part.name = name;
    ModelPartReader reader(part);
    // An empty package problem means that the sink stopped the read, so the reason is then the
    // reader's.
    if (!package.readPart(name, reader))
        return package.problem().empty() ? reader.problem() : package.problem();
    return {};
}

}  // namespace prismet
