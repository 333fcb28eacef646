// Reading a 3MF model part: a small state machine over the core elements,
// fed by the streaming XML parser; other namespaces' elements are passed over.
#include "readers/three_mf_model.h"

#include <charconv>
#include <cstring>
#include <limits>

#include "model/solid.h"
#include "readers/three_mf_xml.h"

namespace prismet {

namespace {

constexpr std::string_view kCoreNamespace = "http://schemas.microsoft.com/3dmanufacturing/core/2015/02";
constexpr std::string_view kProductionNamespace =
    "http://schemas.microsoft.com/3dmanufacturing/production/2015/06";

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The text between leading and trailing white space.
std::string_view trimmed(const char* text) {
    while (isXmlSpace(*text)) ++text;
    std::size_t length = std::strlen(text);
    while (length > 0 && isXmlSpace(text[length - 1])) --length;
    return {text, length};
}

bool readDouble(std::string_view text, double& out) {
    // An explicit plus sign is valid XML Schema; from_chars takes none.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && stop == end;
}

template <typename T>
bool readInteger(const char* text, T& out) {
    const std::string_view t = trimmed(text);
    const char* end = t.data() + t.size();
    const auto [stop, error] = std::from_chars(t.data(), end, out);
    return error == std::errc() && stop == end && !t.empty();
}

// Where in the document the parser stands; anything else is passed over.
enum class Where { outside, model, resources, object, mesh, vertices, triangles, components, build, leaf };

class ModelPartReader : public XmlPartReader {
public:
    ModelPartReader(ModelPart3mf& part) : XmlPartReader(part.name), part_(part) {}

protected:
    void startElement(XmlName name, const char** attributes) override {
        const bool core = name.ns.empty() || name.ns == kCoreNamespace;
        if (stack_.empty() && ignoring_ == 0 && !core) {
            fail("the root element is <" + std::string(name.local) + "> of " + std::string(name.ns) +
                 ", not a 3MF <model>");
            return;
        }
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
                    fail("the root element is <" + std::string(local) + ">, not a 3MF <model>");
                    return Where::outside;
                }
                if (const char* unit = xmlAttribute(attributes, "unit")) part_.unit = trimmed(unit);
                return Where::model;
            case Where::model:
                if (local == "resources") return Where::resources;
                if (local == "build") return Where::build;
                break;
            case Where::resources:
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
                return Where::leaf;
            case Where::triangles:
                if (local == "triangle") addTriangle(attributes);
                return Where::leaf;
            case Where::components:
                if (local == "component") addUse(attributes, part_.components, "component");
                return Where::leaf;
            case Where::build:
                if (local == "item") addUse(attributes, part_.items, "build item");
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
            fail("an object needs a positive id");
            return false;
        }
        if (const char* type = xmlAttribute(attributes, "type")) {
            const std::string_view t = trimmed(type);
            object.support = t == "support" || t == "solidsupport";
        }
        const auto index = static_cast<std::uint32_t>(part_.objects.size());
        if (!part_.objectIndex.emplace(object.id, index).second) {
            fail("object " + std::to_string(object.id) + " is defined twice");
            return false;
        }
        object.vertexBegin = object.vertexEnd = static_cast<std::uint32_t>(part_.vertices.size());
        object.triangleBegin = object.triangleEnd = part_.triangles.size();
        object.componentBegin = object.componentEnd = static_cast<std::uint32_t>(part_.components.size());
        part_.objects.push_back(object);
        return true;
    }

    void closeObject() {
        Object3mf& object = part_.objects.back();
        object.vertexEnd = static_cast<std::uint32_t>(part_.vertices.size());
        object.triangleEnd = part_.triangles.size();
        object.componentEnd = static_cast<std::uint32_t>(part_.components.size());
    }

    const Object3mf& object() const { return part_.objects.back(); }
    std::string objectName() const { return "object " + std::to_string(object().id); }

    // The hot path: one call per vertex of the part.
    void addVertex(const char** attributes) {
        std::array<double, 3> v{};
        int seen = 0;
        for (const char** a = attributes; *a != nullptr; a += 2) {
            const char* n = a[0];
            if (n[0] < 'x' || n[0] > 'z' || n[1] != '\0') continue;
            const int axis = n[0] - 'x';
            if (!readDouble(trimmed(a[1]), v[static_cast<std::size_t>(axis)])) {
                fail(objectName() + ": vertex coordinate " + n + "=\"" + a[1] + "\" is not a number");
                return;
            }
            seen |= 1 << axis;
        }
        if (seen != 7) {
            fail(objectName() + ": a vertex needs x, y and z");
            return;
        }
        if (part_.vertices.size() - object().vertexBegin >= kMaxVertexCount) {
            fail(objectName() + " has more than " + std::to_string(kMaxVertexCount) + " vertices");
            return;
        }
        part_.vertices.push_back(v);
    }

    // The other hot path: one call per triangle.
    void addTriangle(const char** attributes) {
        std::array<std::uint32_t, 3> t{};
        int seen = 0;
        const std::uint64_t count = part_.vertices.size() - object().vertexBegin;
        const std::uint64_t number = part_.triangles.size() - object().triangleBegin;
        for (const char** a = attributes; *a != nullptr; a += 2) {
            const char* n = a[0];
            if (n[0] != 'v' || n[1] < '1' || n[1] > '3' || n[2] != '\0') continue;
            const int k = n[1] - '1';
            std::uint64_t index = 0;
            if (!readInteger(a[1], index)) {
                fail(objectName() + ": triangle " + std::to_string(number) + " has " + n + "=\"" + a[1] +
                     "\", not a vertex index");
                return;
            }
            if (index >= count) {
                fail(objectName() + ": triangle " + std::to_string(number) + " names vertex " +
                     std::to_string(index) + ", past the end of its " + std::to_string(count) + " vertices");
                return;
            }
            t[static_cast<std::size_t>(k)] = static_cast<std::uint32_t>(index);
            seen |= 1 << k;
        }
        if (seen != 7) {
            fail(objectName() + ": triangle " + std::to_string(number) + " needs v1, v2 and v3");
            return;
        }
        if (part_.triangles.size() >= kMaxTrianglesPerPart) {
            fail("more than " + std::to_string(kMaxTrianglesPerPart) + " triangles in one part");
            return;
        }
        part_.triangles.push_back(t);
    }

    void addUse(const char** attributes, std::vector<ObjectUse>& uses, const char* what) {
        ObjectUse use;
        const char* id = xmlAttribute(attributes, "objectid");
        if (id == nullptr || !readInteger(id, use.objectId) || use.objectId <= 0) {
            fail(std::string("a ") + what + " needs a positive objectid");
            return;
        }
        if (const char* transform = xmlAttribute(attributes, "transform")) {
            if (!parseTransform3mf(transform, use.transform)) {
                fail(std::string("the transform of a ") + what + " is not 12 numbers: \"" + transform + "\"");
                return;
            }
        }
        if (const char* path = xmlAttribute(attributes, "path", kProductionNamespace))
            use.path = trimmed(path);
        uses.push_back(std::move(use));
    }

    ModelPart3mf& part_;
    std::vector<Where> stack_;
    std::uint64_t ignoring_ = 0;
};

}  // namespace

bool parseTransform3mf(const char* text, Transform3mf& out) {
    const std::string_view all(text);
    std::size_t pos = 0;
    for (double& value : out) {
        while (pos < all.size() && isXmlSpace(all[pos])) ++pos;
        std::size_t end = pos;
        while (end < all.size() && !isXmlSpace(all[end])) ++end;
        if (end == pos || !readDouble(all.substr(pos, end - pos), value)) return false;
        pos = end;
    }
    while (pos < all.size() && isXmlSpace(all[pos])) ++pos;
    return pos == all.size();
}

std::string readModelPart(ThreeMfPackage& package, const std::string& name, ModelPart3mf& part) {
    part.name = name;
    ModelPartReader reader(part);
    if (!package.readPart(name, reader))
        return package.problem().empty() ? reader.problem() : package.problem();
    return {};
}

}  // namespace prismet
