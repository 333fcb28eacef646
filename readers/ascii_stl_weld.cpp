// The straight load of ASCII STL text into a Solid, with no file in between.
#include "readers/ascii_stl_weld.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <optional>
#include <utility>

#include "model/corner_weld.h"
#include "readers/ascii_stl_parse.h"
#include "readers/record_pipeline.h"

namespace prismet {

namespace {

// the least, each word followed by white space.
constexpr std::uintmax_t kShortestFacetText = 84;
// What a facet takes in a typical file, to size the weld at first.
constexpr std::uintmax_t kTypicalFacetText = 256;

}  // namespace

LoadResult weldAsciiStl(const std::string& src, Solid& solid) {
    OpenedText text;
    if (std::optional<LoadResult> refusal = openText(src, text)) return std::move(*refusal);
    FacetParser parser(src, *text.reader);
    Step end = Step::facet;
    // Parsed on the weld's reading thread; `end` is read only after it joined.
    const RecordSource source = [&parser, &end](StlFacetRecord* into, std::size_t room) {
        std::size_t n = 0;
        while (n < room && end == Step::facet) {
            end = parser.next(into[n]);
            if (end == Step::facet) ++n;
        }
        return n;
    };
    const std::uintmax_t size = text.opened.size;
    const auto mostFacets = static_cast<std::size_t>(
        std::min<std::uintmax_t>(size / kShortestFacetText + 1, std::numeric_limits<std::int32_t>::max()));
    try {
        CornerWelder welder(
            static_cast<std::size_t>(std::min<std::uintmax_t>(mostFacets, size / kTypicalFacetText + 16)),
            kMaxVertexCount);
        const bool welded = weldRecords(source, mostFacets, welder).has_value();
        LoadResult result;
        if (welded && end == Step::syntaxError) {
            result = parser.syntaxError();
            if (result.status != 0) return result;
            parser.keepFacets(result);
        }
        // A refused text leaves the header as it was; a refused weld does not.
        solid.header = text.header;
        if (!welded) return refuseTooManyVertices(solid, src, welder.maxVertices());
        solid.sourcePath = src;
        welder.finish(solid, nullptr);
        solid.colourRole = kRoleModel;
        solid.renderVariant = 0;
        return result;
    } catch (const std::bad_alloc&) {
        return refuseNoMemory(solid, src);
    }
}

}  // namespace prismet
