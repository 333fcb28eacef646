// Every real model loaded twice through the viewer's load path: both loads
// must say and hold the same, bit for bit. Each load runs under its own fill
// of fresh heap blocks, so a result taken from memory a reader never wrote
// shows as a difference here, and under Valgrind (scripts/memcheck.sh) as an
// error where it is compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/message_service.h"
#include "scene/scene.h"
#include "session/load_sequence.h"
#include "tests/readers/load_comparison.h"
#include "tests/readers/reader_test_support.h"

namespace prismet {
namespace {

using namespace testing;

// Every file under the real models' folder, as paths relative to it, sorted;
// the licences and the notes on where the models come from are no models.
std::vector<std::string> realModels() {
    const std::filesystem::path root = PRISMET_REAL_MODELS_DIR;
    std::vector<std::string> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file()) continue;
        std::string extension = it->path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (extension == ".md" || extension == ".txt") continue;
        files.push_back(std::filesystem::relative(it->path(), root).string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// One load as the viewer makes it, and what it leaves: its status, the boxes
// it showed and the scene.
struct ViewerLoad {
    ViewerLoad(const std::string& path, int fillByte) {
        const ScopedMessageService scope(messages);
        const HeapFill fill(fillByte);
        status = performLoad(scene, path);
    }

    // Caption and text of every box shown, in order.
    std::vector<std::string> shown() const {
        std::vector<std::string> boxes;
        for (const MessageBoxRequest& box : messages.messages())
            boxes.push_back(box.caption + ": " + box.text);
        return boxes;
    }

    Scene scene;
    RecordingMessageService messages;
    LoadStatus status = LoadStatus::ok;
};

class RepeatableLoadTest : public ::testing::TestWithParam<std::string> {
protected:
};

TEST_P(RepeatableLoadTest, secondLoadSaysAndHoldsTheSame) {
    const std::string path = std::string(PRISMET_REAL_MODELS_DIR) + "/" + GetParam();
    // Both stay alive, so the second load cannot take over the first's blocks.
    const auto first = std::make_unique<ViewerLoad>(path, 0x11);
    const auto second = std::make_unique<ViewerLoad>(path, 0xEE);
    EXPECT_EQ(first->status, second->status);
    EXPECT_EQ(first->shown(), second->shown());
    EXPECT_EQ(sceneDifference(first->scene, second->scene), "");
}

INSTANTIATE_TEST_SUITE_P(RealModels, RepeatableLoadTest, ::testing::ValuesIn(realModels()),
                         [](const auto& row) { return testNameOf(row.param); });

}  // namespace
}  // namespace prismet
