// readBinaryStl and facetNormal: reading a binary STL file into a Solid.
#include "readers/stl_read.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <system_error>

#include "model/corner_weld.h"
#include "platform/translation.h"
#include "readers/c_file.h"
#include "readers/model_source.h"
#include "readers/record_pipeline.h"

namespace prismet {

namespace {

constexpr std::size_t kRecordBytes = sizeof(StlFacetRecord);

// The two diagnostic lines of a failed open, in one message.
LoadResult openFailure(const std::string& path, int error) {
    const std::string message = std::generic_category().message(error);
    const std::string number = std::to_string(error);
    LoadResult result =
        refused(LoadStatus::cannotOpen,
                {kErrOpen, "Err=" + number + ",DosErrno=" + number + ", " + path + ": " + message + "\n",
                 path, cannotOpenCause(error)});
    result.add(kErrOpen, message + ", file " + path + " ");
    return result;
}

// Why a file shorter than the 80-byte header is no model.
std::string shortHeaderCause(std::size_t bytes) {
    if (bytes == 0) return translate("LoadProblem", "the file is empty");
    return formatText(
        translate("LoadProblem", "the file has only %1 bytes, fewer than the 80 of an STL header"),
        {countText(bytes)});
}

std::int32_t littleEndianInt(const unsigned char (&bytes)[4]) {
    const std::uint32_t u = bytes[0] | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
                            std::uint32_t{bytes[3]} << 24;
    return static_cast<std::int32_t>(u);
}

struct Vec3d {
    double x, y, z;
};

Vec3d cornerOf(const StlFacetRecord& record, int k) {
    return {record.vertex[k][0], record.vertex[k][1], record.vertex[k][2]};
}

Vec3d minus(const Vec3d& a, const Vec3d& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

double taxicabLength(const Vec3d& a) { return std::fabs(a.x) + std::fabs(a.y) + std::fabs(a.z); }

}  // namespace

void facetNormal(StlFacetRecord& record) {
    // Plain doubles rather than arrays: this runs once per facet of a load.
    constexpr float kMinLength = 1e-6f;
    record.normal[0] = record.normal[1] = record.normal[2] = 0.0f;
    const Vec3d p0 = cornerOf(record, 0);
    const Vec3d p1 = cornerOf(record, 1);
    const Vec3d p2 = cornerOf(record, 2);
    const Vec3d e1 = minus(p1, p0);
    const Vec3d e2 = minus(p2, p1);
    if (taxicabLength(e1) == 0 || taxicabLength(e2) == 0 || taxicabLength(minus(p2, p0)) == 0) return;
    const Vec3d n{e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
    const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (length < kMinLength) return;
    record.normal[0] = static_cast<float>(n.x / length);
    record.normal[1] = static_cast<float>(n.y / length);
    record.normal[2] = static_cast<float>(n.z / length);
}

LoadResult readBinaryStl(const std::string& path, Solid* solid) {
    if (solid == nullptr) return {LoadStatus::noSolid, {}};
    const ModelSource source(path);
    return readBinaryStl(source, solid);
}

LoadResult readBinaryStl(const ModelSource& source, Solid* solid) {
    if (solid == nullptr) return {LoadStatus::noSolid, {}};
    const std::string& path = source.name();
    if (!source.isOpen()) return openFailure(path, source.openError());
    // Only a regular file has a size to trust; a directory, pipe or terminal
    // cannot be read as a model (and reading a terminal would wait forever).
    if (source.statError() != 0) {
        return refusedBecause(kErrRead, LoadStatus::cannotRead, path, cannotOpenCause(source.statError()));
    }
    if (!source.regular()) {
        return refusedBecause(kErrRead, LoadStatus::cannotRead, path, notAFileCause(source.directory()));
    }
    if (const std::size_t got = source.readAt(solid->header.data(), kStlHeaderSize, 0);
        got < kStlHeaderSize) {
        return refusedBecause(kErrRead, LoadStatus::cannotRead, path, shortHeaderCause(got));
    }
    // A file that ends within the count has no facets.
    unsigned char countBytes[4]{};
    const std::int32_t count =
        source.readAt(countBytes, 4, kStlHeaderSize) == 4 ? littleEndianInt(countBytes) : 0;
    if (count < 0) {
        return refusedBecause(kErrNegativeCount, LoadStatus::negativeCount, path,
                              translate("LoadProblem", "the facet count in the header is negative"));
    }

    // Room for what the count claims, but never for more than the file holds.
    const std::uintmax_t fileSize = source.size();
    const std::uintmax_t fileRecords =
        fileSize > kStlPrefixSize ? (fileSize - kStlPrefixSize) / kRecordBytes : 0;
    const auto capacity =
        static_cast<std::size_t>(std::min<std::uintmax_t>(static_cast<std::uint32_t>(count), fileRecords));
    LoadResult result;
    try {
        CornerWelder welder(capacity, kMaxVertexCount);
        // The normals in the file are never used: each record gets its own
        // from its corners, and a model is never held as records in whole.
        std::uintmax_t at = kStlPrefixSize;
        const std::optional<std::size_t> got = weldRecords(
            [&source, &at](StlFacetRecord* into, std::size_t room) {
                const std::size_t bytes = source.readAt(into, room * kRecordBytes, at);
                at += bytes;
                return bytes / kRecordBytes;
            },
            capacity, welder);
        if (!got) return refuseTooManyVertices(*solid, path, welder.maxVertices());
        if (*got < static_cast<std::size_t>(count)) {
            if (*got == 0) {
                return refusedBecause(
                    kErrRead, LoadStatus::cannotRead, path,
                    formatText(translate("LoadProblem",
                                         "the header counts %1 facets, but the file ends before the first"),
                               {countText(static_cast<std::uint32_t>(count))}));
            }
            const std::string cause =
                formatText(translate("LoadProblem", "the file ends after %1 of its %2 facets"),
                           {countText(*got), countText(static_cast<std::uint32_t>(count))});
            result.add({PlainMessage::withAlarm,
                        withCause("Number of facets: must be " + std::to_string(count) + ", actual " +
                                      std::to_string(*got),
                                  cause),
                        path, cause});
        }
        solid->sourcePath = path;
        welder.finish(*solid, nullptr);
    } catch (const std::bad_alloc&) {
        // Nothing is kept, so a note on how many records came would mislead.
        return refuseNoMemory(*solid, path);
    }
    return result;
}

}  // namespace prismet
