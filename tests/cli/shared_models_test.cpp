// Real models written by other programs: prismet-render --info --json gives
// the outcome their SOURCES.md table expects for every one of them.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Expected {
    std::string file;
    std::string repository;  // "owner/name"
    std::uintmax_t bytes = 0;
    std::string outcome;  // "ascii, 12 facets, 8 vertices" or "refused"
};

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    const auto last = s.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

// Rows "| file | repository | path | bytes | expected | note |" whose bytes
// column is a number (the header and the rule line are not).
std::vector<Expected> readSourcesTable(const fs::path& sources) {
    std::ifstream in(sources);
    std::vector<Expected> rows;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::stringstream cellsIn(line);
        for (std::string cell; std::getline(cellsIn, cell, '|');) cells.push_back(trimmed(cell));
        if (cells.size() < 6 || !cells[0].empty() || cells[4].empty() ||
            cells[4].find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        rows.push_back({cells[1], cells[2], std::stoull(cells[4]), cells[5]});
    }
    return rows;
}

std::string runCapture(const std::string& command) {
    std::string out;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    std::array<char, 4096> buf{};
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
    ::pclose(pipe);
    return out;
}

std::string describe(const nlohmann::json& j) {
    if (j.contains("error")) return "refused";
    return j["format"].get<std::string>() + ", " + std::to_string(j["facets"].get<int>()) + " facets, " +
           std::to_string(j["vertices"].get<int>()) + " vertices";
}

TEST(SharedModels, infoGivesTheExpectedOutcomeForEveryFile) {
    const fs::path dir = PRISMET_REAL_MODELS_DIR;
    const auto rows = readSourcesTable(dir / "SOURCES.md");
    ASSERT_GE(rows.size(), 50u);
    std::string command = std::string(PRISMET_RENDER_EXE) + " --info --json";
    for (const auto& r : rows) command += " '" + (dir / r.file).string() + "'";
    const auto result = nlohmann::json::parse(runCapture(command + " 2>/dev/null"));
    ASSERT_EQ(result.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(describe(result[i]), rows[i].outcome) << rows[i].file;
        if (result[i].contains("error")) {
            const std::string error = result[i]["error"];
            EXPECT_NE(error.find(rows[i].file), std::string::npos) << "the message names the file: " << error;
        }
    }
}

// The models are kept byte for byte: a checkout that converted line ends, a
// truncated copy or a file without its source row or licence shows here.
TEST(SharedModels, everyFileIsListedWithItsSizeAndLicence) {
    const fs::path dir = PRISMET_REAL_MODELS_DIR;
    const auto rows = readSourcesTable(dir / "SOURCES.md");
    ASSERT_GE(rows.size(), 50u);
    std::set<std::string> listed;
    for (const auto& r : rows) {
        listed.insert(r.file);
        std::error_code error;
        EXPECT_EQ(fs::file_size(dir / r.file, error), r.bytes) << r.file << ' ' << error.message();
        const std::string project = r.repository.substr(r.repository.find('/') + 1);
        const bool licensed = fs::exists(dir / "LICENSES" / (project + "-LICENSE.txt")) ||
                              fs::exists(dir / "LICENSES" / (project + "-LICENSE.md"));
        EXPECT_TRUE(licensed) << r.file << ": no licence of " << r.repository << " in LICENSES/";
    }
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name == "SOURCES.md" || name == "LICENSES") continue;
        EXPECT_TRUE(listed.contains(name)) << name << " has no row in SOURCES.md";
    }
}

}  // namespace
