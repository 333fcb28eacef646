// libzip, loaded when the first 3MF package is opened rather than when a
// program starts: libzip brings OpenSSL's libcrypto along, and loading that
// costs every start of a program several milliseconds, though only packages
// need it.
#pragma once

#include <zip.h>

#include <string>

namespace prismet {

// The libzip calls the package reader makes.
struct ZipLibrary {
    decltype(&zip_error_init) errorInit = nullptr;
    decltype(&zip_error_fini) errorFini = nullptr;
    decltype(&zip_error_strerror) errorText = nullptr;
    decltype(&zip_source_filep_create) sourceFromFile = nullptr;
    decltype(&zip_source_free) sourceFree = nullptr;
    decltype(&zip_open_from_source) openFromSource = nullptr;
    decltype(&zip_discard) discard = nullptr;
    decltype(&zip_name_locate) nameLocate = nullptr;
    decltype(&zip_get_num_entries) entryCount = nullptr;
    decltype(&zip_get_name) entryName = nullptr;
    decltype(&zip_fopen_index) openIndex = nullptr;
    decltype(&zip_get_error) archiveError = nullptr;
    decltype(&zip_fread) read = nullptr;
    decltype(&zip_file_strerror) fileErrorText = nullptr;
    decltype(&zip_fclose) close = nullptr;
};

// The library, loaded by the first call (safe from any thread) and kept;
// null with the reason in `problem` when it cannot be loaded.
const ZipLibrary* zipLibrary(std::string* problem);

}  // namespace prismet
