// prismet-render: model facts and headless rendering from the command line.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>
#include <vector>

#include "STLCOMMO/normal_table.h"
#include "app/error_report.h"
#include "cli/model_info.h"
#include "platform/progress_output.h"

namespace {

int run(int argc, char** argv) {
    CLI::App app{"prismet-render: model facts and pictures of STL and .OBJ models without a window"};
    std::vector<std::string> files;
    bool info = false;
    bool json = false;
    app.add_option("FILE", files, "Model files: the model, then its support")->required();
    app.add_flag("--info", info, "Print each file's format, facet and vertex counts and bounds");
    app.add_flag("--json", json, "With --info: print a JSON array");
    CLI11_PARSE(app, argc, argv);

    prismet::setTitleText("Prismet");
    // stdout carries the facts and nothing else.
    prismet::setProgressOutput(nullptr);
    prismet::buildNormalTable(32);
    if (info) return prismet::printModelInfo(files, json, stdout);
    std::fprintf(stderr, "Nothing to do: give --info (rendering to PNG comes with -o).\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "prismet-render: %s\n", e.what());
        return 2;
    }
}
