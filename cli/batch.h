// `prismet-render --batch PATH...`: thumbnails and facts for a whole model
// library, into the freedesktop thumbnail cache or one folder, with one
// JSON Lines record per file on stdout.
#pragma once

#include <string>
#include <vector>

namespace prismet {

struct BatchRequest {
    std::vector<std::string> paths;  // files and folders (searched down); "-": a list on stdin
    std::string outputDir;           // empty: the thumbnail cache
    int size = 256;                  // pixels a side
    int samples = 4;                 // per pixel in each direction
    std::string up;                  // the up axis of the thumbnails' view, z or y; empty: z
    int jobs = 0;                    // worker processes, at most one per core; 0: one per core
};

// The cores this process may run on.
int usableCores();

// Model files in a folder are those named .stl, .obj or .3mf in any case.
bool isModelFileName(const std::string& name);

// Returns 0 when every file is done or current, 1 when any failed, 2 for bad
// options or a cache or folder that cannot be made.
int runBatch(const BatchRequest& request);

}  // namespace prismet
