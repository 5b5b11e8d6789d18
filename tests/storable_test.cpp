// Which cells a screen file cannot keep, checked against what the file really reads back.
#include "design/storable.h"

#include <gtest/gtest.h>

#include "design/design.h"

namespace glyph::test {
namespace {

// A design with `code` at one cell and text around it, so that a lost or joined line
// shows in the read-back design.
Design withCode(int row, int col, uint8_t code) {
    Design d;
    for (int r = 1; r <= Design::kRows; ++r) d.setRow(r, "row " + std::to_string(r));
    d.set(row, col, code);
    return d;
}

TEST(Storable, ACellIsReportedExactlyWhenTheScreenFileWouldNotKeepIt) {
    const std::pair<int, int> places[] = {{1, 1}, {1, 80}, {12, 40}, {23, 80}, {24, 80}};
    for (auto [row, col] : places) {
        for (int code = 0; code < 256; ++code) {
            Design d = withCode(row, col, static_cast<uint8_t>(code));
            bool keeps = Design::fromScreenFile(d.screenFileBytes()) == d;
            auto cells = unstorableCells(d);
            EXPECT_EQ(cells.empty(), keeps) << "code " << code << " at " << row << "," << col;
            if (!cells.empty()) {
                ASSERT_EQ(cells.size(), 1u);
                EXPECT_EQ(cells[0].row, row);
                EXPECT_EQ(cells[0].col, col);
                EXPECT_EQ(cells[0].code, code);
                EXPECT_EQ(cells[0].reason, unstorableReason(static_cast<uint8_t>(code), row, col));
            }
        }
    }
}

TEST(Storable, EveryUnstorableCellIsListedInReadingOrder) {
    Design d;
    d.set(3, 7, 26);
    d.set(1, 80, 10);
    d.set(1, 2, 13);
    d.set(24, 80, 10);  // the last line's end keeps a line feed
    d.set(24, 1, 0);
    const std::vector<std::pair<int, int>> want = {{1, 2}, {1, 80}, {3, 7}, {24, 1}};
    std::vector<std::pair<int, int>> got;
    for (const auto& cell : unstorableCells(d)) got.emplace_back(cell.row, cell.col);
    EXPECT_EQ(got, want);
    EXPECT_TRUE(unstorableCells(Design()).empty());
}

}  // namespace
}  // namespace glyph::test
