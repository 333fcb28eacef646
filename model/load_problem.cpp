// Gathering the problems of one load into one message.
#include "model/load_problem.h"

#include <ostream>

#include "platform/translation.h"

namespace prismet {

// Turns what went wrong during a load into a LoadResult that carries at most one LoadProblem. The
// refusal helpers feed one another: refusedNoMemory calls refusedBecause, which joins path and
// cause through problemAbout and withCause and passes the problem to refused, where
// LoadResult::add stores it. Merging also goes through add, which after() calls, so the code of
// the first problem is the one that survives.
std::string_view loadStatusName(LoadStatus status) {
    switch (status) {
        case LoadStatus::ok:
            return "ok";
        case LoadStatus::noSolid:
            return "noSolid";
        case LoadStatus::cannotOpen:
            return "cannotOpen";
        case LoadStatus::cannotRead:
            return "cannotRead";
        case LoadStatus::negativeCount:
            return "negativeCount";
        case LoadStatus::noMemory:
            return "noMemory";
        case LoadStatus::tooManyVertices:
            return "tooManyVertices";
        case LoadStatus::refused:
            return "refused";
        case LoadStatus::notSolidText:
            return "notSolidText";
        case LoadStatus::noTemporary:
            return "noTemporary";
        case LoadStatus::cannotWrite:
            return "cannotWrite";
        case LoadStatus::tableFull:
            return "tableFull";
    }
    return "unknown";
}

std::ostream& operator<<(std::ostream& out, LoadStatus status) { return out << loadStatusName(status); }

LoadProblem problemAbout(int code, std::string_view path, std::string_view cause) {
    return {code, withCause(path, cause), std::string(path), std::string(cause)};
}

void LoadResult::add(const LoadProblem& next) {
    if (!problem) {
        problem = next;
        return;
    }
    // Some texts already end their line.
    if (problem->text.empty() || problem->text.back() != '\n') problem->text += '\n';
    problem->text += next.text;
    // The first file named stays. A later problem's file only fills an empty one; otherwise it
    // shows up in the joined text alone.
    if (problem->file.empty()) problem->file = next.file;
    if (!next.cause.empty()) {
        // Causes "a" and "b" become "a; b", while an empty cause on either side adds no separator.
        if (!problem->cause.empty()) problem->cause += "; ";
        problem->cause += next.cause;
    }
}

LoadResult refused(int code, LoadStatus status, const std::string& text) {
    return refused(status, {code, text});
}

LoadResult refused(LoadStatus status, const LoadProblem& problem) {
    // Starts without a problem, so add() copies this one whole, code included.
    LoadResult result{status, {}};
    result.add(problem);
    return result;
}

std::string withCause(std::string_view text, std::string_view cause) {
    std::string joined(text);
    joined += ": ";
    joined += cause;
    return joined;
}

LoadResult refusedBecause(int code, LoadStatus status, std::string_view path, std::string_view cause) {
    return refused(status, problemAbout(code, path, cause));
}

std::string atLine(long long line, std::string_view cause) {
    return formatText(translate("LoadProblem", "line %1: %2"), {std::to_string(line), cause});
}

LoadResult refusedNoMemory(std::string_view path) {
    return refusedBecause(kErrNoMemory, LoadStatus::noMemory, path,
                          translate("LoadProblem", "there is not enough memory to load the file"));
}

std::string countText(std::uint64_t count) {
    const std::string digits = std::to_string(count);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in front of a digit when the digits left, itself included, are a multiple
        // of three: in "3000" that is i = 1, giving "3,000". Without i > 0, "100" would become
        // ",100".
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

LoadResult after(const std::optional<LoadProblem>& earlier, LoadResult later) {
    if (!earlier) return later;
    // The earlier problem goes in first because add() keeps the code of the one already there.
    LoadResult joined{later.status, earlier};
    if (later.problem) joined.add(*later.problem);
    return joined;
}

}  // namespace prismet
