// `prismet-render FILE... -o OUT.png`: the viewer's picture without a window.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace prismet {

class FrameRenderer;
class HeadlessSurface;

struct RenderRequest {
    std::vector<std::string> files;  // the model, then its support
    std::string output;              // PNG path
    int width = 640;
    int height = 480;
    std::string view;                   // standard view name, empty: keep
    std::optional<std::string> angles;  // "TURN,TILT,ROLL"
    std::string light = "upper-right";
    std::string surfaces;  // off | lambert | enhanced | gouraud | phong, empty: keep
    std::string edges;     // off | constant | lambert, empty: keep
    std::string axes;      // on | off, empty: keep
    std::optional<double> zoom;
    std::optional<std::string> pan;  // "X,Y" in model units, as a pan drag moves
    std::string settingsFile;        // read only, never written
    int frames = 0;                  // > 0: a full turn in that many frames
    int threads = 0;                 // drawing threads, each its own band of rows; 0: the default
    std::string framing = "centre";  // centre | origin
    int antialias = 1;               // samples per pixel in each direction, 1..kMaxSampleFactor
};

// A drawn request: the window as drawn (`samples` times the requested size
// in both directions), the renderer that drew it, and whether every file
// loaded.
struct DrawnFrame {
    const HeadlessSurface& surface;
    const FrameRenderer& renderer;
    bool allLoaded;
    int samples;
};

// Loads and draws the request as runRender does, then returns what `finish`
// makes of the frame; 2 for bad options, without drawing.
int drawRequest(const RenderRequest& request, const std::function<int(const DrawnFrame&)>& finish);

// Loads, renders and writes the PNG; with antialias above 1 each pixel is the
// average of its samples (platform/block_average.h). Returns 0, 1 when a file failed to load
// (the picture is still written), 2 for bad options or an unwritable output.
int runRender(const RenderRequest& request);

}  // namespace prismet
