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
