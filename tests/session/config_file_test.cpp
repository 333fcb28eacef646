// Configuration file: its name from the program path, its folder from the
// environment, the move of one left in the working folder, and writes that
// never damage the previous file.
#include "session/config_file.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace prismet {
namespace {

// The result holds only the last path component, so it is a relative name. The directory has to go
// before the extension is sought: cutting "/opt/app.v2/prismet" at its last dot would leave
// "/opt/app".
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

TEST(UserSettingsFolder, anAbsoluteConfigHomeOrElseTheHomeFolder) {
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    // Copied into a string at once, because getpwuid returns static storage that a later call may
    // overwrite.
    const std::string ownHome = std::string(account->pw_dir) + "/.config/prismet";
    const struct {
        // The two variables are passed in as values, with null for an unset one, so the cases run
        // without changing the process environment.
        const char* xdg;
        const char* home;
        std::string folder;
    } cases[] = {
        {"/tmp/cfg", "/home/ann", "/tmp/cfg/prismet"},
        {"/tmp/cfg/", "/home/ann", "/tmp/cfg/prismet"},
        {nullptr, "/home/ann", "/home/ann/.config/prismet"},
        {"", "/home/ann", "/home/ann/.config/prismet"},
        {"relative/cfg", "/home/ann", "/home/ann/.config/prismet"},  // not absolute: ignored
        {nullptr, nullptr, ownHome},                                 // no $HOME: the account's
        {nullptr, "home/ann", ownHome},
    };
    for (const auto& c : cases) {
        // Normalising both sides lets "/tmp/cfg//prismet" equal "/tmp/cfg/prismet". It works on
        // the text alone, so none of these folders has to exist.
        EXPECT_EQ(std::filesystem::path(userSettingsFolder(c.xdg, c.home)).lexically_normal(),
                  std::filesystem::path(c.folder).lexically_normal())
            << (c.xdg != nullptr ? c.xdg : "(unset)") << " " << (c.home != nullptr ? c.home : "(unset)");
    }
}

// The old and new places lie in separate subfolders of one scratch folder. Neither subfolder
// exists until put() makes it, so a test that never puts a new file also checks that the move
// creates its folder.
class SettingsMoveTest : public ::testing::Test {
protected:
    std::string oldFile() const { return dir_.path("work/prismet.CFG"); }
    std::string newFile() const { return dir_.path("config/prismet/prismet.CFG"); }
    void put(const std::string& path, const std::string& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        testing::writeBytes(path, bytes.data(), bytes.size());
    }
    testing::ScratchDir dir_;
};

TEST_F(SettingsMoveTest, movesIntoAFolderItCreates) {
    put(oldFile(), "old");
    EXPECT_EQ(moveSettingsFile(oldFile(), newFile()), SettingsMove::moved);
    EXPECT_FALSE(std::filesystem::exists(oldFile()));
    EXPECT_EQ(testing::readBytes(newFile()), "old");
}

TEST_F(SettingsMoveTest, theNewPlaceWinsAndTheOldFileStays) {
    put(oldFile(), "old");
    put(newFile(), "new");
    // leftAlone tells the caller that an old file exists but was not used, whereas none means
    // there was no file to move.
    EXPECT_EQ(moveSettingsFile(oldFile(), newFile()), SettingsMove::leftAlone);
    EXPECT_EQ(testing::readBytes(oldFile()), "old");
    EXPECT_EQ(testing::readBytes(newFile()), "new");
}

TEST_F(SettingsMoveTest, nothingToMove) {
    EXPECT_EQ(moveSettingsFile(oldFile(), newFile()), SettingsMove::none);
    EXPECT_FALSE(std::filesystem::exists(newFile()));
    // A folder by that name is no settings file either.
    std::filesystem::create_directories(oldFile());
    EXPECT_EQ(moveSettingsFile(oldFile(), newFile()), SettingsMove::none);
    // Nor is the file itself, reached by two names.
    put(newFile(), "new");
    // The two names differ as text but lead to one file. Comparing the strings would miss that,
    // and since the target exists the answer would then be leftAlone instead of none.
    EXPECT_EQ(moveSettingsFile(dir_.path("config/prismet/../prismet/prismet.CFG"), newFile()),
              SettingsMove::none);
    EXPECT_EQ(testing::readBytes(newFile()), "new");
}

// Across file systems the file is copied whole and the old one removed.
TEST_F(SettingsMoveTest, movesAcrossFileSystems) {
    // On Linux this is normally a memory file system, so it usually differs from the one holding
    // the scratch folder.
    const std::filesystem::path other = "/dev/shm";
    struct stat here {
    }, there{};
    // Different st_dev values mean different file systems, between which a plain rename fails. If
    // the two are the same, the copying path would not be exercised, so the test is skipped.
    if (::stat(dir_.dir().c_str(), &here) != 0 || ::stat(other.c_str(), &there) != 0 ||
        here.st_dev == there.st_dev || ::access(other.c_str(), W_OK) != 0) {
        GTEST_SKIP() << "no second writable file system at " << other;
    }
    // The process id in the folder name keeps test runs going on at the same time apart.
    const std::string target =
        (other / ("prismet-test-" + std::to_string(::getpid())) / "prismet.CFG").string();
    const std::string bytes(880, 'x');
    put(oldFile(), bytes);
    EXPECT_EQ(moveSettingsFile(oldFile(), target), SettingsMove::moved);
    EXPECT_FALSE(std::filesystem::exists(oldFile()));
    EXPECT_EQ(testing::readBytes(target), bytes);
    // The target lies outside the scratch folder, so it is removed here. The checks above are
    // EXPECTs, which let the test go on to this line even when they fail.
    std::filesystem::remove_all(std::filesystem::path(target).parent_path());
}

// A folder that cannot be made (a file stands in its way): the file stays.
TEST_F(SettingsMoveTest, aMoveThatFailsLeavesTheFile) {
    put(oldFile(), "old");
    // A regular file named "config" makes it impossible to create "config/prismet", even for a
    // privileged user, whom permission bits would not stop.
    put(dir_.path("config"), "not a folder");
    EXPECT_EQ(moveSettingsFile(oldFile(), newFile()), SettingsMove::failed);
    EXPECT_EQ(testing::readBytes(oldFile()), "old");
}

// Each test starts with a complete old file of 880 'A' bytes and tries to replace it with 880 'B'
// bytes. The sizes are equal, so only the content tells which version is there, and a mixture
// matches neither.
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
        // A failed write must also clear away its staging file, not just spare the old one.
        EXPECT_FALSE(std::filesystem::exists(configTempPath(kFile)));
    }

    // As a member it is constructed before SetUp runs, which writes kFile by its relative name.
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
    // expectOldFileIntact() would not do here, because the directory that blocks the staging name
    // is still there.
    EXPECT_EQ(old_, testing::readBytes(kFile));
}

TEST_F(ConfigWriteTest, shortWriteKeepsOldFile) {
    // A file size limit makes the write stop part-way, as a full disk does.
    rlimit saved{};
    ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &saved));
    // Passing the limit raises SIGXFSZ, which ends the process by default. With the signal ignored
    // the write reports an error instead, so this has to come before the limit is set.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The copied hard limit stays, so an unprivileged process can
    // raise the soft one again afterwards.
    rlimit small = saved;
    small.rlim_cur = 100;
    ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &small));
    // Of the 880 bytes only the first 100 fit. The result is kept and checked after the limit is
    // lifted, since the limit holds for the whole process and could also cut off a test report
    // being written to a file.
    const ConfigResult result = write();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(kConfigShortWrite, result);
    expectOldFileIntact();
}

TEST(ConfigWrite, missingDirectoryCannotBeOpened) {
    const std::vector<std::byte> block(880);
    // A missing folder gives the same result as a blocked staging name: in both cases no file
    // could be opened for writing.
    EXPECT_EQ(kConfigCannotOpen, readWriteConfig("/nonexistent-prismet-dir/prismet.CFG", block));
}

}  // namespace
}  // namespace prismet
