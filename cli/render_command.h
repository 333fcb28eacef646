// `prismet-render FILE... -o OUT.png`: the viewer's picture without a window.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "prismet/model.h"
#include "prismet/render.h"
#include "prismet/section.h"

namespace prismet {

struct RenderRequest {
    std::vector<std::string> files;  // the model, then its support
    std::string output;              // PNG path
    int width = 640;
    int height = 480;
    std::string up;                     // z | y: the up axis of the named views, empty: z
    std::string view;                   // standard view name, empty: keep
    std::optional<std::string> angles;  // "TURN,TILT,ROLL"
    std::string light = "upper-right";
    std::string surfaces;   // off | lambert | enhanced | gouraud | phong, empty: keep
    std::string edges;      // off | constant | lambert, empty: keep
    std::string axes;       // on | off, empty: keep
    bool problems = false;  // the mesh's problems marked
    std::optional<double> zoom;
    std::optional<std::string> pan;         // "X,Y" in model units, as a pan drag moves
    std::string settingsFile;               // read only, never written
    int frames = 0;                         // > 0: a full turn in that many frames
    int threads = 0;                        // drawing threads, each its own band of rows; 0: the default
    std::string framing = "centre";         // centre | origin
    int antialias = 1;                      // samples per pixel in each direction, 1..kMaxAntialias
    std::optional<SectionOptions> section;  // cut the scene open
};

// What is wrong with `options`, in the words of the command line's options
// that `request` gave them from.
std::string optionProblemText(const SceneProblem& problem, const SceneOptions& options,
                              const RenderRequest& request);

// Loads each file as the viewer loads a model and then its support, printing
// each load's message on stderr, and appends what was read to `models`
// (a failed load's empty model too). Returns whether every file loaded.
bool loadModels(const std::vector<std::string>& files, std::vector<Model>& models);

// The message of a frame that cannot be drawn, on stderr.
void reportFrameFailure(const std::string& cause);

// Loads, renders and writes the PNG; with antialias above 1 each pixel is the
// average of its samples. Returns 0, 1 when a file failed to load (the
// picture is still written) or the frame could not be drawn, 2 for bad
// options or an unwritable output.
int runRender(const RenderRequest& request);

}  // namespace prismet
