// What this program writes in the colour formats, drawn by ansilove, a renderer of ANSI,
// BIN and XBin art of its own: every cell shows in the colour the design gives it, and a
// piece of ANSI art read and written again draws as the original did.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "design/colour.h"
#include "design/design.h"
#include "files/design_file.h"
#include "support/png_pixels.h"
#include "support/temp_dir.h"

namespace glyph {
namespace {

constexpr int kCellHeight = 16;  // ansilove's 80 x 25 font

// Whether ansilove is there to judge; on CI it must be (scripts/setup.sh installs it).
bool haveAnsilove() {
    if (std::system("command -v ansilove >/dev/null 2>&1") == 0) return true;
    if (std::getenv("CI")) ADD_FAILURE() << "ansilove is missing (scripts/setup.sh installs it)";
    return false;
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// ansilove's picture of `file`, drawn with the width and flags its SAUCE record or XBin
// header gives. For BIN files ansilove takes the width from another field of the record
// than the one the SAUCE standard names for them, and never the bright-background flag,
// so it is told both.
// The picture goes to `png`.
test::PngPixels drawnByAnsilove(const std::string& file, const std::string& png,
                                bool brightBackgrounds = false) {
    std::string options = "-S";
    if (designFormatOf(file) == DesignFormat::BinaryText) {
        options = brightBackgrounds ? "-c 80 -i" : "-c 80";
    }
    const std::string command =
        "ansilove -q " + options + " -o '" + png + "' '" + file + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return {};
    return test::readPngFile(png);
}

// A design of blanks and full blocks in every attribute, so that each cell has one colour
// all over: the background of a blank, the foreground of a block.
Design blanksAndBlocks(bool bright) {
    Design design;
    design.brightBackgrounds = bright;
    for (int i = 0; i < Design::kRows * Design::kCols; ++i) {
        const int row = i / Design::kCols + 1, col = i % Design::kCols + 1;
        design.setColour(row, col, static_cast<uint8_t>(i % 256));
        design.set(row, col, (i / 256) % 2 ? 0xDB : ' ');
    }
    return design;
}

// The colour a cell of `design` shows all over.
uint32_t cellColour(const Design& design, int row, int col) {
    const uint8_t attribute = design.colour(row, col);
    if (design.at(row, col) == 0xDB) return kVgaPalette[foregroundOf(attribute)];
    return kVgaPalette[backgroundOf(attribute, design.brightBackgrounds)];
}

// The colour ansilove draws a cell of `design` in `format`: the cell's colour, but for two
// ways of ansilove's own. Its XBin reader draws every file with bright backgrounds (it
// never shows blink), and its BIN reader drops the blink bit of backgrounds 9-15 only, so
// blink on black comes out dark grey.
uint32_t ansiloveColour(const Design& design, int row, int col, DesignFormat format) {
    const uint8_t attribute = design.colour(row, col);
    if (design.at(row, col) != ' ' || design.brightBackgrounds) return cellColour(design, row, col);
    if (format == DesignFormat::XBin) return kVgaPalette[backgroundOf(attribute, true)];
    if (format == DesignFormat::BinaryText && (attribute & 0xF0) == 0x80) return kVgaPalette[8];
    return cellColour(design, row, col);
}

TEST(AnsiloveJudge, EveryCellWeWriteDrawsInItsColour) {
    if (!haveAnsilove()) GTEST_SKIP() << "ansilove is not installed";
    test::TempDir dir;
    for (bool bright : {false, true}) {
        const Design design = blanksAndBlocks(bright);
        for (const char* name : {"cells.ans", "cells.bin", "cells.xb"}) {
            SCOPED_TRACE(std::string(name) + (bright ? " with bright backgrounds" : ""));
            const std::string path = (dir.path / name).string();
            writeFile(path, designFileBytes(design, name).bytes);
            const test::PngPixels picture = drawnByAnsilove(path, path + ".png", bright);
            ASSERT_GT(picture.width, 0) << "ansilove drew nothing";
            ASSERT_EQ(picture.width % Design::kCols, 0);
            ASSERT_GE(picture.height, Design::kRows * kCellHeight);
            const int cellWidth = picture.width / Design::kCols;
            int wrong = 0;
            for (int r = 1; r <= Design::kRows; ++r) {
                for (int c = 1; c <= Design::kCols; ++c) {
                    const uint32_t drawn = picture.at((c - 1) * cellWidth + cellWidth / 2,
                                                      (r - 1) * kCellHeight + kCellHeight / 2);
                    const uint32_t wanted = ansiloveColour(design, r, c, designFormatOf(name));
                    if (drawn == wanted) continue;
                    if (++wrong <= 5) {
                        ADD_FAILURE() << "row " << r << ", column " << c << ", attribute "
                                      << int{design.colour(r, c)} << ": drawn " << std::hex << drawn
                                      << ", not " << wanted;
                    }
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(AnsiloveJudge, AnsiArtReadAndWrittenAgainDrawsAsTheOriginalInItsTopRows) {
    if (!haveAnsilove()) GTEST_SKIP() << "ansilove is not installed";
    test::TempDir dir;
    const std::string original = std::string(GLYPH_SOURCE_DIR) + "/tests/art/showcase.ans";
    const std::string bytes = test::slurp(original);
    ASSERT_FALSE(bytes.empty()) << original;
    const DesignLoad load = loadDesign(original, bytes);
    ASSERT_TRUE(load.ok());
    // The art is 30 rows high: the design holds 24 of them.
    EXPECT_EQ(load.loaded->rowsLeftOut, 6);
    const test::PngPixels expected =
        drawnByAnsilove(original, (dir.path / "original.png").string());
    ASSERT_GE(expected.height, Design::kRows * kCellHeight);
    // (Not XBin: ansilove would draw the blinking cells with bright backgrounds.)
    for (const char* name : {"again.bin", "again.ans"}) {
        SCOPED_TRACE(name);
        const std::string path = (dir.path / name).string();
        const DesignBytes out = designFileBytes(load.loaded->design, name);
        ASSERT_TRUE(out.ok());
        writeFile(path, out.bytes);
        const test::PngPixels drawn = drawnByAnsilove(path, path + ".png");
        ASSERT_EQ(drawn.width, expected.width);
        ASSERT_GE(drawn.height, Design::kRows * kCellHeight);
        int wrongRows = 0;
        for (int y = 0; y < Design::kRows * kCellHeight; ++y) {
            for (int x = 0; x < drawn.width; ++x) {
                if (drawn.at(x, y) == expected.at(x, y)) continue;
                if (++wrongRows <= 3) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " (row " << y / kCellHeight + 1
                                  << ", column " << x / (drawn.width / Design::kCols) + 1
                                  << ") differs";
                }
                break;
            }
        }
        EXPECT_EQ(wrongRows, 0);
    }
}

}  // namespace
}  // namespace glyph
