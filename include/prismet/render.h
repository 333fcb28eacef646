// Drawing scenes of models into images with the viewer's own renderer: the
// same pixels on every machine and for any number of drawing threads.
//
// A scene is described by plain values (SceneOptions) whose words are those
// of prismet-render's options. A Renderer draws one scene frame after frame;
// renderImage draws one picture. Each Renderer belongs to one thread at a
// time; two threads with a Renderer each draw at once, also the same Models.
// Nothing here shows a message box or writes to stdout or stderr.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "prismet/export.h"
#include "prismet/image.h"
#include "prismet/model.h"
#include "prismet/section.h"

namespace prismet {

// The largest picture drawn, in pixels each way, samples included.
inline constexpr int kMaxImageWidth = 16384;
inline constexpr int kMaxImageHeight = 16384;
// Samples per pixel in each direction (SceneOptions::antialias).
inline constexpr int kMaxAntialias = 4;
// Drawing threads, each its own band of rows (SceneOptions::threads).
inline constexpr int kMaxDrawThreads = 8;
// Models in one scene.
inline constexpr int kMaxSceneModels = 200;

// The direction the scene is seen from, in whole degrees 0..360.
struct Orientation {
    int turn = 0;
    int tilt = 0;
    int roll = 0;
};

struct SettingsRecords;

// The drawing options and the saved view of a viewer's settings file: the
// start of a scene before SceneOptions' own words apply. Default-constructed,
// the viewer's defaults. An immutable value; copies share it.
class PRISMET_API SavedSettings {
public:
    SavedSettings();

private:
    friend struct SettingsAccess;
    std::shared_ptr<const SettingsRecords> records_;
};

struct SettingsFile {
    SavedSettings settings;  // the defaults when the file could not be used
    bool ok = false;
    std::string message;  // why not, when not ok
};

// Reads the viewer's settings file at `path`, never writing it. Not ok when
// the file is missing or is not a settings block.
PRISMET_API SettingsFile readSettingsFile(const std::string& path);

// One scene: its models, how they are seen and drawn, and the picture's size.
// Empty words keep what `settings` says.
struct SceneOptions {
    // The model, then its support (drawn in the complementary colours), then
    // any further models. A failed read's empty model still takes its place,
    // as in the viewer.
    std::vector<Model> models;
    SavedSettings settings;
    // The model axis that points up in the named views: z (also when empty)
    // or y, as many Wavefront exporters write. With y the views draw the
    // model as the z views draw it turned with +y onto +z.
    std::string up;
    // top, bottom, front, back, left, right, iso, iso1 or iso2 (also izo,
    // izo1, izo2).
    std::string view;
    std::optional<Orientation> orientation;  // after the view
    // upper-right, upper, upper-left, right, center, left, lower-right,
    // lower or lower-left.
    std::string light = "upper-right";
    std::string surfaces;  // off, lambert, enhanced, gouraud or phong
    std::string edges;     // off, constant or lambert
    std::string axes;      // on or off: the axis arrows
    // Mark the mesh's problems: open edges red, non-manifold edges yellow,
    // misoriented edges cyan, facets without area by a green cross, and
    // facets seen from behind tinted violet instead of left out.
    bool problems = false;
    int width = 640;
    int height = 480;
    // centre: the whole scene as seen, centred; origin: the model origin in
    // the middle, the viewer's classic mapping.
    std::string framing = "centre";
    std::optional<double> zoom;  // 1 shows the whole scene
    float panX = 0;              // the scene moved by this many model units, as a pan drag moves it
    float panY = 0;
    int antialias = 1;  // antialias x antialias samples per pixel, averaged; 1 draws as the viewer
    int threads = 0;    // drawing threads; 0: two, or one on a machine with one core
    // Cut the scene open (prismet/section.h): one side of the plane is not
    // drawn, the cut's outline is, and a closed model's cut is filled.
    std::optional<SectionOptions> section;
};

// The option a problem is about, in the order they are checked.
enum class SceneField {
    none,
    up,
    view,
    orientation,
    light,
    surfaces,
    edges,
    axes,
    framing,
    zoom,
    size,
    antialias,
    pan,
    threads,
    models,
    section,
};

struct SceneProblem {
    SceneField field = SceneField::none;
    std::string message;
    explicit operator bool() const { return field != SceneField::none; }
};

// The first option of `options` that cannot be drawn, or none.
PRISMET_API SceneProblem checkSceneOptions(const SceneOptions& options);

// Draws one scene frame after frame; between frames its orientation may
// change (a turntable, a film).
class PRISMET_API Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(Renderer&&) noexcept;
    Renderer& operator=(Renderer&&) noexcept;

    // Checks `options` (checkSceneOptions) and makes its scene the one drawn,
    // with copies of its models' meshes taken now. On a problem the renderer
    // has no scene until the next call.
    SceneProblem setScene(const SceneOptions& options);
    bool hasScene() const;

    Orientation orientation() const;
    // Sees the scene from `orientation` from the next frame on; false (and no
    // change) for an angle outside 0..360.
    bool setOrientation(const Orientation& orientation);

    // Draws a frame. False when there is no scene or the frame cannot be
    // drawn (no memory for a picture this size): failure() says why.
    bool draw();
    const std::string& failure() const;

    // The last frame, width x height, with each pixel the average of its
    // samples: 3 channels.
    Image image() const;
    // Writes image() as a PNG file without making the Image first. Returns
    // false with the reason in `error` (when given); a file that failed is
    // removed.
    bool writeImagePng(const std::string& path, std::string* error = nullptr) const;
    // The last frame as a thumbnail shows it: 4 channels, alpha the share of
    // a pixel's samples that a facet, an edge or an arrow covers (0 where
    // nothing is drawn), the colour theirs.
    Image coveredImage() const;
    // The speed of the last frame as the viewer's status bar shows it: "0.012
    // 345.6K tps" (seconds, thousands of triangles per second).
    std::string statusText() const;
    // The triangles of the scene's models, every one drawn by a whole frame.
    long long facetCount() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

struct RenderResult {
    Image image;  // 3 channels; empty on a problem or failure
    SceneProblem problem;
    std::string failure;  // the frame could not be drawn: why
};

// Draws `options` once: Renderer::setScene, draw and image in one call.
PRISMET_API RenderResult renderImage(const SceneOptions& options);

}  // namespace prismet
