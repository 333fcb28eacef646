// Writing generated facets as a binary STL file for the benchmarks to load.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "model/facet_record.h"

namespace prismet {

// Writes `records` to `name` in the temporary folder and returns its path.
inline std::filesystem::path writeBinaryStl(const std::string& name,
                                            const std::vector<StlFacetRecord>& records) {
    const auto path = std::filesystem::temp_directory_path() / name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    const char header[80] = "prismet bench";
    const auto count = static_cast<std::uint32_t>(records.size());
    std::fwrite(header, 1, sizeof header, f);
    std::fwrite(&count, 4, 1, f);
    std::fwrite(records.data(), sizeof(StlFacetRecord), records.size(), f);
    std::fclose(f);
    return path;
}

}  // namespace prismet
