// A Model's section figures, and the words that name a section.
#include <charconv>
#include <cmath>

#include "api/model_access.h"
#include "model/section.h"
#include "prismet/section.h"

namespace prismet {

namespace {

// Matches the exact lower-case letters only. "view" is not an axis here, so each caller decides
// for itself what to do with it.
std::optional<SectionAxis> axisNamed(const std::string& name) {
    if (name == "x") return SectionAxis::x;
    if (name == "y") return SectionAxis::y;
    if (name == "z") return SectionAxis::z;
    return std::nullopt;
}

}  // namespace

// Reads text such as "z=12.5" into axis "z" and place 12.5. On false `into` is left as it was; on
// true its other fields still keep their values.
bool parseSection(const std::string& text, SectionOptions& into) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) return false;
    const std::string axis = text.substr(0, equals);
    if (!axisNamed(axis) && axis != "view") return false;
    const char* begin = text.data() + equals + 1;
    const char* end = text.data() + text.size();
    double at = 0;
    const auto r = std::from_chars(begin, end, at);
    // The number must fill the rest of the text: "z=" has no digits, and "z=1mm" stops at the m,
    // short of `end`. from_chars also accepts "inf" and "nan", which isfinite then refuses.
    if (r.ec != std::errc{} || r.ptr != end || begin == end || !std::isfinite(at)) return false;
    into.axis = axis;
    into.at = at;
    return true;
}

// Gives nothing for "view", although parseSection accepts it, because cutSolid is given one of the
// three fixed axes.
std::optional<SectionFacts> measureSection(const Model& model, const SectionOptions& section) {
    const std::optional<SectionAxis> axis = axisNamed(section.axis);
    if (!axis || !std::isfinite(section.at)) return std::nullopt;
    SectionFacts facts;
    facts.axis = section.axis;
    facts.at = section.at;
    const std::shared_ptr<const Solid>& solid = ModelAccess::solidOf(model);
    if (!solid) {
        facts.closed = true;  // nothing to cut: no outline, nothing inside
        return facts;
    }
    const Section cut = cutSolid(*solid, *axis, section.at);
    facts.closed = cut.closed;
    // An outline that does not close has no defined inside, so its area is given as 0; perimeter
    // and loops are still reported.
    facts.area = cut.closed ? cut.area : 0;
    facts.perimeter = cut.perimeter;
    facts.loops = static_cast<int>(cut.loops.size());
    return facts;
}

}  // namespace prismet
