// The configuration file: its name, and reading and writing it as one raw block.
#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace prismet {

// 0 on success, else the OR of the bits below.
using ConfigResult = int;
inline constexpr ConfigResult kConfigCannotOpen = 1;    // could not be opened or created
inline constexpr ConfigResult kConfigShortWrite = 2;    // fewer bytes written than asked
inline constexpr ConfigResult kConfigShortRead = 4;     // fewer bytes read than the file held
inline constexpr ConfigResult kConfigNoMemory = 8;      // no memory for the read buffer
inline constexpr ConfigResult kConfigWrongLength = 16;  // file length differs from the block
inline constexpr ConfigResult kConfigWrongPrefix = 32;  // first bytes differ from the prefix

// The file name for a program started as `programPath`: its base name without
// the extension, plus ".CFG", with no directory, so the file lives in the
// current directory ("/usr/bin/prismet" gives "prismet.CFG").
std::string configPath(const std::string& programPath);

// The folder the viewer keeps its settings file in: `xdgConfigHome`/prismet
// when that is an absolute path, else `home`/.config/prismet. `home` is
// $HOME; unset or relative, the user's home from the password database is
// taken. Empty when there is no home at all. Either argument may be null.
std::string userSettingsFolder(const char* xdgConfigHome, const char* home);
// The same from this process's environment.
std::string userSettingsFolder();

// What moveSettingsFile did.
enum class SettingsMove {
    none,       // no file at the old place (or both names are one file)
    moved,      // the file is at the new place now (the old one may remain if it could not be removed)
    leftAlone,  // the new place already holds one, which wins; the old file stays untouched
    failed,     // it could not be moved: it stays where it was
};

// Moves the settings file at `oldPath` (one an earlier version left in the
// working folder) to `newPath`, creating the new folder: a rename, or a copy
// and a removal across file systems. A copy that fails leaves no part of it
// at `newPath`.
SettingsMove moveSettingsFile(const std::string& oldPath, const std::string& newPath);

// Read form: fills `block` from the file at `path` only when the file is a
// regular file exactly block.size() bytes long whose first bytes equal
// `expectedPrefix`; otherwise `block` is not touched.
ConfigResult readWriteConfig(const std::string& path, std::span<std::byte> block,
                             std::span<const std::byte> expectedPrefix);

// Write form: replaces the file at `path` with `block`. The bytes go to
// configTempPath(path) first and are flushed to disk, and only then is that
// file renamed over the old one, so a failed or interrupted write leaves the
// previous file as it was. 1 when the file cannot be created or replaced, 2
// when not every byte could be written.
ConfigResult readWriteConfig(const std::string& path, std::span<const std::byte> block);

// The staging file of a write to `path`: in the same directory, named after
// `path` and this process.
std::string configTempPath(const std::string& path);

}  // namespace prismet
