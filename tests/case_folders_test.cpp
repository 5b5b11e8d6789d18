// Editing cases kept as folders under tests/cases/<name>/: the starting design
// (design.txt, optional), the keys in the harness notation (keys, its lines joined), the
// design they leave (expected.txt) and optionally the cursor after them (cursor: "row col").
// GLYPH_GENERATE=1 writes expected.txt (and an existing cursor file) from the program.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "saved_text.h"

namespace glyph::test {
namespace {

namespace fs = std::filesystem;

// The names of the case folders, sorted.
std::vector<std::string> caseNames() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(testsPath("cases"), ec)) {
        if (entry.is_directory()) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The keys file's lines joined into one run of keys.
std::string keysOf(const fs::path& file) {
    std::string keys;
    for (const std::string& line : readLines(file).value_or(std::vector<std::string>{})) {
        keys += line;
    }
    return keys;
}

class CaseFolder : public ::testing::TestWithParam<std::string> {};

TEST(CaseFolders, TheFolderHoldsCases) {
    EXPECT_FALSE(caseNames().empty()) << "no case folders in " << testsPath("cases").string();
}

TEST_P(CaseFolder, KeysLeaveTheExpectedDesign) {
    const fs::path dir = testsPath("cases") / GetParam();
    Rig rig;
    if (auto rows = readLines(dir / "design.txt")) {
        ASSERT_LE(rows->size(), 24u) << "design.txt has more than 24 rows";
        rig.design(*rows);
    }
    ASSERT_TRUE(fs::exists(dir / "keys")) << "no keys file in " << dir.string();
    rig.keys(keysOf(dir / "keys"));

    std::vector<std::string> rows;
    for (int r = 1; r <= 24; ++r) rows.push_back(rig.row(r));
    expectLinesInFile(dir / "expected.txt", rows);

    const fs::path cursorFile = dir / "cursor";
    if (!fs::exists(cursorFile)) return;
    const auto [row, col] = rig.cursor();
    if (generating()) {
        writeLines(cursorFile, {std::to_string(row) + " " + std::to_string(col)});
        return;
    }
    std::ifstream in(cursorFile);
    int wantRow = 0, wantCol = 0;
    ASSERT_TRUE(in >> wantRow >> wantCol) << cursorFile.string() << " is not \"row col\"";
    EXPECT_EQ(rig.cursor(), std::make_pair(wantRow, wantCol)) << "the cursor";
}

// Folder names as test names: letters, digits and underscores only.
std::string testName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, CaseFolder, ::testing::ValuesIn(caseNames()), testName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CaseFolder);

}  // namespace
}  // namespace glyph::test
