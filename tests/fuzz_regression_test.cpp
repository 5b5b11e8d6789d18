// Every input a fuzzer once broke a target with, replayed: fuzz/regressions/<target>/*.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/fuzz_targets.h"

namespace glyph {
namespace {

namespace fs = std::filesystem;

TEST(FuzzRegressions, EverySavedInputPasses) {
    fs::path root = fs::path(GLYPH_SOURCE_DIR) / "fuzz" / "regressions";
    int replayed = 0;
    if (fs::exists(root)) {
        for (const auto& targetDir : fs::directory_iterator(root)) {
            for (const auto& input : fs::directory_iterator(targetDir.path())) {
                std::ifstream in(input.path(), std::ios::binary);
                std::string bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
                SCOPED_TRACE(input.path().string());
                EXPECT_TRUE(fuzz::runTarget(targetDir.path().filename().string(),
                                            reinterpret_cast<const uint8_t*>(bytes.data()),
                                            bytes.size()));
                ++replayed;
            }
        }
    }
    RecordProperty("replayed", replayed);
}

}  // namespace
}  // namespace glyph
