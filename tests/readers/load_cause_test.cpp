// The words a load message ends in: counts as people read them, and causes
// that reach the user through the installed translator.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "model/load_problem.h"
#include "platform/translation.h"
#include "readers/load_model.h"
#include "scene/scene.h"
#include "tests/readers/binary_stl_fixture.h"
#include "tests/readers/load_problem_print.h"
#include "tests/support/scratch_dir.h"

namespace prismet {
namespace {

TEST(CountText, groupsThousandsWithCommas) {
    const struct {
        std::uint64_t count;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {999999, "999,999"},
        {1000000, "1,000,000"},
        {std::numeric_limits<std::uint64_t>::max(), "18,446,744,073,709,551,615"},
    };
    for (const auto& c : cases) EXPECT_EQ(countText(c.count), c.text) << c.count;
}

// A translator that knows three of the load texts, as a translation file
// that is not complete would.
bool toyGerman(const char* context, const char* source, std::string& text) {
    if (std::strcmp(context, "LoadProblem") != 0) return false;
    const struct {
        const char* english;
        const char* german;
    } known[] = {
        {"the facet count in the header is negative", "die Facettenzahl im Kopf ist negativ"},
        {"the file ends after %1 of its %2 facets", "die Datei endet nach %1 ihrer %2 Facetten"},
        {"line %1: %2", "Zeile %1: %2"},
    };
    for (const auto& k : known) {
        if (std::strcmp(source, k.english) == 0) {
            text = k.german;
            return true;
        }
    }
    return false;
}

class TranslatedCauses : public ::testing::Test {
protected:
    TranslatedCauses() { installTranslator(&toyGerman); }
    ~TranslatedCauses() override { installTranslator(nullptr); }

    std::string load(const char* name, const std::string& bytes) {
        const std::string path = scratch_.write(name, bytes);
        Scene scene;
        const LoadResult result = loadModel(scene.store(), path);
        return result.problem ? result.problem->text : std::string();
    }

    testing::ScratchDir scratch_;
};

TEST_F(TranslatedCauses, causesComeInTheUsersLanguageAndTheRestStays) {
    const std::string negative = scratch_.path("negative.stl");
    EXPECT_EQ(load("negative.stl", testing::stlBytes(testing::cubeFacets(), -1)),
              negative + ": die Facettenzahl im Kopf ist negativ");
    // The note's fixed words stay; the cause is translated with its counts.
    EXPECT_EQ(load("short.stl", testing::stlBytes(testing::cubeFacets(), 3000)),
              "Number of facets: must be 3000, actual 12: die Datei endet nach 12 ihrer 3,000 Facetten");
    // A text the translator does not know stays English.
    const std::string list = scratch_.path("list.obj");
    EXPECT_EQ(load("list.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 3\n"),
              list + ": Zeile 4: a facet names vertex 3, but there are only 3 vertices (counted from 0)");
}

}  // namespace
}  // namespace prismet
