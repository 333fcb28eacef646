// Gathering the problems of one load into one message.
#include "model/load_problem.h"

namespace prismet {

void LoadResult::add(int code, const std::string& text) {
    if (!problem) {
        problem = LoadProblem{code, text};
        return;
    }
    // Some texts already end their line.
    if (problem->text.empty() || problem->text.back() != '\n') problem->text += '\n';
    problem->text += text;
}

LoadResult refused(int code, int status, const std::string& text) {
    LoadResult result{status, {}};
    result.add(code, text);
    return result;
}

LoadResult after(const std::optional<LoadProblem>& earlier, LoadResult later) {
    if (!earlier) return later;
    LoadResult joined{later.status, earlier};
    if (later.problem) joined.add(later.problem->code, later.problem->text);
    return joined;
}

}  // namespace prismet
