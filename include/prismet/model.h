// Models: reading a model file, or making a model from arrays of vertices and
// triangles.
//
// A Model is an immutable value: copies share one read-only mesh, and any
// number of threads may read, measure and draw the same Model at once. Two
// threads may load two files at once. Nothing here shows a message box or
// writes to stdout or stderr: every problem is handed back in words.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "prismet/export.h"

namespace prismet {

struct Solid;

// The triangles' vertex indices where the Model keeps them, for a view
// without a copy (a strided array): triangle t's corner k (0..2) is the
// uint32_t at byte offset t * strideBytes + k * 4 from `first`. Valid as long
// as a copy of the Model lives; null with a count of 0 for an empty Model.
struct TriangleCorners {
    const std::uint32_t* first = nullptr;
    std::size_t count = 0;        // triangles
    std::size_t strideBytes = 0;  // from one triangle's first corner to the next one's
};

// The file formats a model is read from.
enum class FileFormat {
    binaryStl,
    asciiStl,
    vertexList,  // the 0-based vertex/facet text list, a .obj file
    wavefront,   // a Wavefront .obj file
    threeMf,
};

// The word prismet-render --info prints for the format: "binary", "ascii",
// "text", "wavefront" or "3mf".
PRISMET_API std::string_view formatWord(FileFormat format);

// A triangle mesh: vertices in model units and triangles of three vertex
// indices each, their corners counter-clockwise seen from outside. An empty
// Model (default-constructed, or what a failed read left) has no vertices
// and no triangles.
class PRISMET_API Model {
public:
    Model();

    bool empty() const { return facetCount() == 0 && vertexCount() == 0; }
    int vertexCount() const;
    int facetCount() const;

    // The vertices, shared with every copy of this Model and valid as long as
    // one of them lives.
    std::span<const std::array<float, 3>> vertices() const;
    // The triangles' vertex indices, three per triangle (a new array).
    std::vector<std::uint32_t> triangleIndices() const;
    // The same indices in place, shared like vertices().
    TriangleCorners triangleCorners() const;

    // The box over the vertices; both corners are (0, 0, 0) without vertices.
    std::array<float, 3> boundsMin() const;
    std::array<float, 3> boundsMax() const;

    // The file the Model was read from; empty for one made from arrays.
    const std::string& path() const;
    // A 3MF model's unit ("millimeter", ...); empty for the other formats.
    const std::string& unit() const;
    // What the reader noted about a model it read whole but may show
    // incompletely (a 3MF extension it does not read): one cause per entry.
    const std::vector<std::string>& warnings() const;

private:
    friend struct ModelAccess;
    std::shared_ptr<const Solid> solid_;
};

// Why a file could not be read, or could be read only in part.
struct FileProblem {
    // The whole message as the programs show it: "Cannot read PATH: CAUSE",
    // "Cannot read PATH", or for a partial read "Only part of PATH could be
    // read: CAUSE".
    std::string message;
    std::string path;   // the file it is about (for a 3MF package, perhaps a part inside it)
    std::string cause;  // "line 4: a vertex line needs three numbers"; may be empty
};

struct LoadOptions {
    // A 3MF package whose build places support objects beside the others:
    // true puts the supports into ModelFile::support, false leaves them in
    // the model (as the viewer loads a 3MF that is not its first model).
    bool separateSupport = true;
};

// What reading one model file gave.
struct ModelFile {
    std::string path;                           // as given
    FileFormat format = FileFormat::binaryStl;  // decided from the name and the first bytes
    bool loaded = false;                        // read whole, or in part when `problem` is set
    Model model;                                // what was read; empty after most failures
    std::optional<Model> support;               // a 3MF package's support objects
    std::optional<FileProblem> problem;         // set on a failure and on a partial read
};

// Reads the model file at `path`: binary or ASCII STL, a .obj vertex/facet
// list or Wavefront file, or a 3MF package. Never throws for a bad file;
// may throw std::bad_alloc.
PRISMET_API ModelFile loadModelFile(const std::string& path, const LoadOptions& options = {});

// The most vertices a Model holds (2^31 - 2: its counts are ints).
inline constexpr std::uint32_t kMaxModelVertices = 0x7FFFFFFEu;

// Why modelFromArrays refused its arrays.
enum class ArrayProblem {
    none,
    vertexArrayLength,    // not three numbers per vertex
    triangleArrayLength,  // not three indices per triangle
    tooManyVertices,      // more than kMaxModelVertices
    tooManyTriangles,     // more than a Model holds (2^31 - 2)
    notFinite,            // a coordinate that is infinite or not a number
    indexOutOfRange,      // a triangle names a vertex that is not in the array
};

struct ArrayModel {
    Model model;  // empty when refused
    ArrayProblem problem = ArrayProblem::none;
    std::string message;  // which vertex or triangle, and what is wrong with it
};

// A Model from `xyz` (x, y, z of each vertex in turn) and `triangles` (three
// 0-based vertex indices each). The arrays are checked in the order of
// ArrayProblem and copied; the first fault found is the answer. Each
// triangle's normal comes from its corners, as for a file.
PRISMET_API ArrayModel modelFromArrays(std::span<const float> xyz, std::span<const std::uint32_t> triangles);

}  // namespace prismet
