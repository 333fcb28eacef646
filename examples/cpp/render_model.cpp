// render_model: a model file's facts and its picture, through Prismet's
// library. Usage: render_model MODEL OUT.png
#include <prismet/prismet.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: render_model MODEL OUT.png\n");
        return 2;
    }
    const prismet::ModelFile file = prismet::loadModelFile(argv[1]);
    if (file.problem) std::fprintf(stderr, "%s\n", file.problem->message.c_str());
    if (!file.loaded) return 1;

    const prismet::ModelFacts facts = prismet::measureModel(file.model);
    std::printf("%s: %d facets, %d vertices, area %g, %s\n", argv[1], facts.facets, facts.vertices,
                facts.area, facts.closed ? "closed" : "not closed");

    // The model with its support, if the file has one, seen from the iso view.
    prismet::SceneOptions scene;
    scene.models = {file.model};
    if (file.support) scene.models.push_back(*file.support);
    scene.view = "iso";
    scene.width = 800;
    scene.height = 600;
    scene.antialias = 2;
    const prismet::RenderResult picture = prismet::renderImage(scene);
    if (picture.problem || !picture.failure.empty()) {
        std::fprintf(stderr, "cannot draw %s: %s%s\n", argv[1], picture.problem.message.c_str(),
                     picture.failure.c_str());
        return 1;
    }
    std::string error;
    if (!prismet::writePngFile(picture.image, argv[2], &error)) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[2], error.c_str());
        return 1;
    }
    return 0;
}
