// Loading libzip by its soname, as the dynamic linker would have at start.
#include "readers/zip_library.h"

#include <dlfcn.h>

namespace prismet {

namespace {

struct Loaded {
    ZipLibrary api;
    std::string problem;  // empty once every entry point is found
};

// Looks up one entry point; the first one missing names the problem.
template <typename Function>
void bind(void* handle, const char* name, Function& entry, std::string& problem) {
    entry = reinterpret_cast<Function>(dlsym(handle, name));
    if (entry == nullptr && problem.empty()) problem = std::string(PRISMET_LIBZIP_SONAME " lacks ") + name;
}

Loaded load() {
    Loaded loaded;
    // Never closed: packages may be read again at any time.
    void* handle = dlopen(PRISMET_LIBZIP_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        loaded.problem = reason != nullptr ? reason : PRISMET_LIBZIP_SONAME " cannot be loaded";
        return loaded;
    }
    ZipLibrary& z = loaded.api;
    std::string& p = loaded.problem;
    bind(handle, "zip_error_init", z.errorInit, p);
    bind(handle, "zip_error_fini", z.errorFini, p);
    bind(handle, "zip_error_strerror", z.errorText, p);
    bind(handle, "zip_source_filep_create", z.sourceFromFile, p);
    bind(handle, "zip_source_free", z.sourceFree, p);
    bind(handle, "zip_open_from_source", z.openFromSource, p);
    bind(handle, "zip_discard", z.discard, p);
    bind(handle, "zip_name_locate", z.nameLocate, p);
    bind(handle, "zip_get_num_entries", z.entryCount, p);
    bind(handle, "zip_get_name", z.entryName, p);
    bind(handle, "zip_fopen_index", z.openIndex, p);
    bind(handle, "zip_get_error", z.archiveError, p);
    bind(handle, "zip_fread", z.read, p);
    bind(handle, "zip_file_strerror", z.fileErrorText, p);
    bind(handle, "zip_fclose", z.close, p);
    return loaded;
}

}  // namespace

const ZipLibrary* zipLibrary(std::string* problem) {
    static const Loaded loaded = load();
    if (loaded.problem.empty()) return &loaded.api;
    if (problem != nullptr) *problem = loaded.problem;
    return nullptr;
}

}  // namespace prismet
