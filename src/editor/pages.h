#pragma once
// The page kit: help pages drawn from constant rows and held until the space bar, and the
// question box that prompts and messages share.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace glyph {

// A page of fixed rows from row 1 on, code page 437, at most 79 columns each: column 80
// is never written, so where the page is drawn over the design its last column shows.
struct Page {
    std::vector<std::string> rows;
    bool clearFirst = true;  // drawn on a cleared screen, else over the design
    int footerRow = 0, footerCol = 0;
    std::string_view footer;  // "" for none
};

// Turns UTF-8 page rows into code page 437 rows.
std::vector<std::string> pageRows(std::span<const std::string_view> utf8);

// The three-row box that holds the file-name prompt, its messages and the exit question:
// rows 21 to 23, columns 30 to 58 of the display.
inline constexpr int kQuestionBoxRow = 21;
inline constexpr int kQuestionBoxCol = 30;
// The last column inside the box: an answer typed in it scrolls there instead of running on.
inline constexpr int kQuestionBoxLastCol = kQuestionBoxCol + 27;
void drawQuestionBox(Console& con);

// The rows of the line draw mode's help page and of the character menu's help page.
std::span<const std::string_view> lineDrawHelpRows();
std::span<const std::string_view> characterHelpRows();

}  // namespace glyph
