// Test failures show a returned problem as its code and text.
#pragma once

#include <ostream>

#include "model/load_problem.h"

namespace prismet {

inline void PrintTo(const LoadProblem& problem, std::ostream* os) {
    *os << "{code " << problem.code << ", \"" << problem.text << "\"}";
}

}  // namespace prismet
