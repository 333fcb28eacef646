// Test helpers for the text readers: refusals by line, test names from file
// names, and environment and locale switches that undo themselves.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "model/solid.h"
#include "tests/readers/load_problem_print.h"
#include "tests/support/scratch_dir.h"

namespace prismet::testing {

// A text a line-oriented reader refuses, with the line and the problem its
// message names.
struct LineRefusal {
    const char* label;
    std::string text;
    int line;
    std::string problem;
};

// The problem a refusal returns: code 0x8000 with "PATH: line N: PROBLEM".
inline LoadProblem refusalProblem(const std::string& path, const LineRefusal& refusal) {
    return {kErrFormat, path + ": line " + std::to_string(refusal.line) + ": " + refusal.problem};
}

// A refused file leaves the Solid as it was given: empty.
inline void expectNothingLoaded(const Solid& solid) {
    EXPECT_FALSE(solid.hasArrays());
    EXPECT_EQ(solid.vertexCount, 0);
    EXPECT_EQ(solid.facetCount, 0);
}

// A file name as a test name: letters and digits, the rest as '_'.
inline std::string testNameOf(const std::string& fileName) {
    std::string name;
    for (const char c : fileName) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// Sets an environment variable (or removes it for nullopt) and restores it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

// Switches the whole process to a locale that writes decimal commas, if the
// machine has one, and back to "C" afterwards.
class DecimalCommaLocale {
public:
    DecimalCommaLocale() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8",
                                 "ru_RU.UTF-8", "ru_RU.utf8", "nl_NL.UTF-8", "it_IT.UTF-8", "es_ES.UTF-8"}) {
            if (std::setlocale(LC_ALL, name) != nullptr && *std::localeconv()->decimal_point == ',') {
                name_ = name;
                return;
            }
        }
        std::setlocale(LC_ALL, "C");
    }
    ~DecimalCommaLocale() { std::setlocale(LC_ALL, "C"); }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    bool active() const { return !name_.empty(); }
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

}  // namespace prismet::testing
