// Two threads loading, measuring and drawing at once, two models or the very
// same one: each gets the pictures and facts that one thread alone gets.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "prismet/prismet.h"
#include "tests/api/api_test_support.h"

namespace prismet {
namespace {

SceneOptions sceneOf(std::vector<Model> models, const char* surfaces) {
    SceneOptions options;
    options.models = std::move(models);
    options.width = 200;
    options.height = 150;
    options.surfaces = surfaces;
    options.edges = "lambert";
    return options;
}

struct Work {
    std::string path;
    const char* surfaces;
    Image image;
    ModelFacts facts;
};

// Loads, measures and draws in a few frames turning the model.
void run(Work& work) {
    const ModelFile file = loadModelFile(work.path);
    work.facts = measureModel(file.model);
    Renderer renderer;
    if (renderer.setScene(sceneOf({file.model}, work.surfaces))) return;
    for (const int turn : {10, 100, 200}) {
        renderer.setOrientation(Orientation{turn, 180, 0});
        if (!renderer.draw()) return;
    }
    work.image = renderer.image();
}

TEST(ApiThreads, twoModelsAtOnceAsEachAlone) {
    std::vector<Work> alone = {{testing::sourcePath("examples/torus.stl"), "phong", {}, {}},
                               {testing::realModel("trimesh__busted.STL"), "gouraud", {}, {}}};
    for (Work& work : alone) run(work);
    ASSERT_FALSE(alone[0].image.empty());
    ASSERT_FALSE(alone[1].image.empty());

    for (int round = 0; round < 3; ++round) {
        std::vector<Work> together = alone;
        for (Work& work : together) work.image = {};
        std::thread first(run, std::ref(together[0]));
        std::thread second(run, std::ref(together[1]));
        first.join();
        second.join();
        for (std::size_t i = 0; i < alone.size(); ++i) {
            EXPECT_TRUE(testing::samePixels(together[i].image, alone[i].image)) << alone[i].path;
            EXPECT_EQ(together[i].facts.area, alone[i].facts.area);
            EXPECT_EQ(together[i].facts.edges, alone[i].facts.edges);
        }
    }
}

// One Model shared by two Renderers on two threads: its mesh is read, never
// written, and smooth shading is worked out per scene.
TEST(ApiThreads, oneModelDrawnByTwoThreads) {
    const Model model = loadModelFile(testing::sourcePath("examples/torus.stl")).model;
    const Image expected = renderImage(sceneOf({model}, "phong")).image;
    ASSERT_FALSE(expected.empty());
    Image images[2];
    ModelFacts facts[2];
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i) {
        threads.emplace_back([&, i] {
            images[i] = renderImage(sceneOf({model}, "phong")).image;
            facts[i] = measureModel(model);
        });
    }
    for (std::thread& t : threads) t.join();
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(testing::samePixels(images[i], expected));
        EXPECT_EQ(facts[i].area, measureModel(model).area);
    }
}

}  // namespace
}  // namespace prismet
