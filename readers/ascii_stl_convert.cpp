// Converting ASCII STL text into a binary STL file, statement by statement.
#include "readers/ascii_stl_convert.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/translation.h"
#include "readers/ascii_stl.h"
#include "readers/ascii_stl_parse.h"
#include "readers/c_file.h"

namespace prismet {

namespace {

static_assert(std::endian::native == std::endian::little, "STL records are written as they lie in memory");

bool writeBytes(std::FILE* out, const void* data, std::size_t size) {
    return std::fwrite(data, 1, size, out) == size;
}

// Puts the final count at byte 80 and closes the file; false when any of it
// did not reach the file.
bool finishTarget(CFile& out, std::int32_t count) {
    const bool written =
        std::fseek(out.get(), kStlHeaderSize, SEEK_SET) == 0 && writeBytes(out.get(), &count, sizeof count);
    return closeChecked(out) && written;
}

// The conversion goes through a temporary binary file; when that fails the
// cause lies with the disk, not with the model.
std::string temporaryCause() {
    return translate("LoadProblem",
                     "the temporary file for the conversion cannot be written (is the disk full?)");
}

// The statements of a solid (or of several in a row), one facet at a time.

class Converter {
public:
    Converter(const std::string& src, std::string dstName, WordReader& in, CFile& out, FacetReading reading)
        : parser_(src, in, reading), src_(src), dstName_(std::move(dstName)), out_(out) {}

    LoadResult run() {
        for (;;) {
            StlFacetRecord record{};
            const Step step = parser_.next(record);
            if (step == Step::complete)
                return finishTarget(out_, parser_.count()) ? LoadResult{} : writeFailed();
            if (step == Step::syntaxError) return syntaxError();
            if (!writeBytes(out_.get(), &record, sizeof record)) return writeFailed();
        }
    }

private:
    // The error and, when the facets before it form the model, how many
    // there are: one message of two lines.
    LoadResult syntaxError() {
        LoadResult result = parser_.syntaxError();
        if (result.status != LoadStatus::ok) return result;
        if (!finishTarget(out_, parser_.count())) return after(result.problem, writeFailed());
        parser_.keepFacets(result);
        return result;
    }

    // The classic text names the temporary file; the words name the model.
    LoadResult writeFailed() {
        return refused(LoadStatus::cannotWrite,
                       {kErrWrite, withCause(dstName_, temporaryCause()), src_, temporaryCause()});
    }

    FacetParser parser_;
    std::string src_;
    std::string dstName_;
    CFile& out_;
};

// No facet text is shorter than this: 21 words of 65 letters and digits at

}  // namespace

LoadResult convertAsciiStlInto(const ModelSource& source, const TargetOpener& openTarget,
                               FacetReading reading) {
    const std::string& src = source.name();
    OpenedText text;
    if (std::optional<LoadResult> refusal = openText(source, text)) return std::move(*refusal);
    ConvertTarget target = openTarget();
    CFile out(target.file);
    if (!out) {
        return refused(LoadStatus::noTemporary,
                       {kErrRead, withCause(target.name, temporaryCause()), src, temporaryCause()});
    }
    const std::int32_t noFacets = 0;
    if (!writeBytes(out.get(), text.header.data(), text.header.size()) ||
        !writeBytes(out.get(), &noFacets, 4)) {
        return refused(LoadStatus::cannotWrite,
                       {kErrWrite, withCause(target.name, temporaryCause()), src, temporaryCause()});
    }
    return Converter(src, std::move(target.name), *text.reader, out, reading).run();
}

LoadResult convertAsciiStl(const ModelSource& src, const std::string& dst) {
    return convertAsciiStlInto(src, [&dst] { return ConvertTarget{std::fopen(dst.c_str(), "wb"), dst}; });
}

}  // namespace prismet
