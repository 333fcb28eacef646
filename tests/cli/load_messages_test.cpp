// prismet-render shows each load's one message on stderr, as the viewer's
// box says it: the file and the cause in words, one line per file, without
// the box's numbered detail; --info puts the same text into "error".
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/scratch_dir.h"

namespace prismet {
namespace {

struct ToolRun {
    // Stays -1 when the pipe can't be opened or the tool doesn't exit normally, so it matches
    // neither 0 nor 1 in the tests.
    int status = -1;
    std::string out;
    std::string errors;
};

// Stdout comes back through the pipe and stderr through a scratch file, which keeps the two
// streams apart. The arguments go to the shell as they are, so callers quote their own paths. Each
// run overwrites stderr.txt.
ToolRun runTool(const testing::ScratchDir& scratch, const std::string& arguments) {
    const std::string errorsFile = scratch.path("stderr.txt");
    std::string command = "'";
    command += PRISMET_RENDER_EXE;
    command += "' " + arguments + " 2>'" + errorsFile + "'";
    ToolRun run;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buf{};
    while (const std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) run.out.append(buf.data(), n);
    // Waits for the command to end, so the stderr file is complete before it is read below.
    const int wait = ::pclose(pipe);
    run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    run.errors = testing::readBytes(errorsFile);
    return run;
}

// Writes each facet on one line, so line numbers in messages can be worked out from the count.
std::string asciiFacets(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "facet normal 0 0 1 outer loop vertex " + std::to_string(i) +
                " 0 0 vertex 1 0 0 vertex 0 1 0 endloop endfacet\n";
    }
    return text;
}

// What the tool writes to stderr for these messages: each ends its line.
std::string linesOf(std::initializer_list<std::string> messages) {
    std::string text;
    for (const std::string& message : messages) {
        text += message;
        text += '\n';
    }
    return text;
}

class LoadMessages : public ::testing::Test {
protected:
    testing::ScratchDir scratch_;
    const std::string missing_ = scratch_.path("missing.stl");
    const std::string partial_ = scratch_.write("partial.stl", "solid p\n" + asciiFacets(12) + "oops\n");
    const std::string refused_ = scratch_.write("refused.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 3\n");
    // Each names the file as it was typed, and the cause in words.
    const std::string missingText_ = "Cannot read " + missing_ + ": the file does not exist";
    const std::string partialText_ = "Only part of " + partial_ +
                                     " could be read: line 14: a facet should start here with \"facet "
                                     "normal\"; the first 12 facets are shown";
    const std::string refusedText_ =
        "Cannot read " + refused_ +
        ": line 4: a facet names vertex 3, but there are only 3 vertices (counted from 0)";
};

TEST_F(LoadMessages, infoGivesEachFileItsOneMessage) {
    const ToolRun run =
        runTool(scratch_, "--info --json '" + missing_ + "' '" + partial_ + "' '" + refused_ + "'");
    EXPECT_EQ(run.status, 1);
    // The messages are expected in the order of the arguments, and the partial file's note is
    // among them although its JSON entry has no "error".
    EXPECT_EQ(run.errors, linesOf({missingText_, partialText_, refusedText_}));
    const auto info = nlohmann::json::parse(run.out);
    ASSERT_EQ(info.size(), 3u);
    EXPECT_EQ(info[0]["error"], missingText_);
    // A partial model loads; its note is no error.
    EXPECT_FALSE(info[1].contains("error"));
    EXPECT_EQ(info[1]["facets"], 12);
    EXPECT_EQ(info[2]["error"], refusedText_);
}

TEST_F(LoadMessages, renderShowsOneMessagePerFailedFile) {
    const std::string png = scratch_.path("out.png");
    const ToolRun failed = runTool(scratch_, "'" + missing_ + "' '" + refused_ + "' -o '" + png + "'");
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.errors, linesOf({missingText_, refusedText_}));

    const ToolRun partial = runTool(scratch_, "'" + partial_ + "' -o '" + png + "'");
    // A partial model counts as success even though its message still goes to stderr.
    EXPECT_EQ(partial.status, 0);
    EXPECT_EQ(partial.errors, linesOf({partialText_}));
}

}  // namespace
}  // namespace prismet
