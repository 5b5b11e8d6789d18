// Every fuzz input kept in the tree, replayed through its target: the seed corpora in
// fuzz/corpus/<target>/ and the inputs that once broke a target, fuzz/regressions/<target>/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "support/fuzz_targets.h"

namespace glyph {
namespace {

namespace fs = std::filesystem;

// The files under root/<target>/, sorted; a missing root holds none.
std::vector<fs::path> inputsUnder(const fs::path& root) {
    std::vector<fs::path> inputs;
    std::error_code ec;
    for (const auto& targetDir : fs::directory_iterator(root, ec)) {
        if (!targetDir.is_directory()) continue;
        for (const auto& input : fs::directory_iterator(targetDir.path())) {
            if (input.is_regular_file()) inputs.push_back(input.path());
        }
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

TEST(FuzzRegressions, EverySeedAndSavedInputPasses) {
    const fs::path fuzzDir = fs::path(GLYPH_SOURCE_DIR) / "fuzz";
    std::vector<fs::path> inputs = inputsUnder(fuzzDir / "corpus");
    const std::vector<fs::path> regressions = inputsUnder(fuzzDir / "regressions");
    inputs.insert(inputs.end(), regressions.begin(), regressions.end());
    ASSERT_FALSE(inputs.empty()) << "no fuzz inputs in " << (fuzzDir / "corpus").string() << " or "
                                 << (fuzzDir / "regressions").string();
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.string());
        std::ifstream in(input, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        // A broken rule aborts inside the target; false names a folder of no target.
        EXPECT_TRUE(fuzz::runTarget(input.parent_path().filename().string(),
                                    reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
            << "no fuzz target of that name";
    }
    RecordProperty("replayed", static_cast<int>(inputs.size()));
}

}  // namespace
}  // namespace glyph
