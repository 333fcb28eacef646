// Configuration file: its name from the program path, and writes that never
// damage the previous file.
#include "app/config_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace prismet {
namespace {

TEST(ConfigPath, baseNameWithoutExtensionInTheCurrentDirectory) {
    const struct {
        const char* program;
        const char* file;
    } cases[] = {
        {"/usr/bin/prismet", "prismet.CFG"},
        {"prismet", "prismet.CFG"},
        {"./build/prismet-render", "prismet-render.CFG"},
        {"C:/TOOLS/PRISMET.EXE", "PRISMET.CFG"},
        {"/opt/app.v2/prismet", "prismet.CFG"},      // a dot in the directory is no extension
        {"/opt/prismet.tar.gz", "prismet.tar.CFG"},  // only the last extension goes
    };
    for (const auto& c : cases) EXPECT_EQ(c.file, configPath(c.program)) << c.program;
}

class ConfigWriteTest : public ::testing::Test {
protected:
    static constexpr const char* kFile = "prismet.CFG";

    void SetUp() override {
        old_.assign(880, 'A');
        fresh_.assign(880, std::byte{'B'});
        testing::writeBytes(kFile, old_.data(), old_.size());
    }
    ConfigResult write() { return readWriteConfig(kFile, std::span<const std::byte>(fresh_)); }
    void expectOldFileIntact() {
        EXPECT_EQ(old_, testing::readBytes(kFile));
        EXPECT_FALSE(std::filesystem::exists(configTempPath(kFile)));
    }

    testing::WorkingScratchDir dir_;
    std::string old_;
    std::vector<std::byte> fresh_;
};

TEST_F(ConfigWriteTest, replacesTheFileAndLeavesNoStagingFile) {
    EXPECT_EQ(0, write());
    const std::string now = testing::readBytes(kFile);
    EXPECT_EQ(std::string(880, 'B'), now);
    EXPECT_FALSE(std::filesystem::exists(configTempPath(kFile)));
}

TEST_F(ConfigWriteTest, stagingFileCannotBeCreatedKeepsOldFile) {
    // Blocks the staging name even for a privileged user.
    std::filesystem::create_directory(configTempPath(kFile));
    EXPECT_EQ(kConfigCannotOpen, write());
    EXPECT_EQ(old_, testing::readBytes(kFile));
}

TEST_F(ConfigWriteTest, shortWriteKeepsOldFile) {
    // A file size limit makes the write stop part-way, as a full disk does.
    rlimit saved{};
    ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &saved));
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100;
    ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &small));
    const ConfigResult result = write();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(kConfigShortWrite, result);
    expectOldFileIntact();
}

TEST(ConfigWrite, missingDirectoryCannotBeOpened) {
    const std::vector<std::byte> block(880);
    EXPECT_EQ(kConfigCannotOpen, readWriteConfig("/nonexistent-prismet-dir/prismet.CFG", block));
}

}  // namespace
}  // namespace prismet
