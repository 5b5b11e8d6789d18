// The current colour: the colour page (Alt+A), taking a cell's colour (Alt+E) and laying
// the current colour on a cell or a block (Alt+L).
#include "design/colour.h"

#include <cstdio>
#include <string>

#include "editor/editor.h"

namespace glyph {

namespace {

// The grid of swatches: foregrounds across, backgrounds down. Swatch `fg` of a row takes
// columns kGridLeft + 4 * fg + 1 .. + 3; the column between two swatches holds the marks.
constexpr int kGridTop = 4;
constexpr int kGridLeft = 8;
constexpr int kSwatchStep = 4;
constexpr int kNameRow = 21;
constexpr const char* kSample = " A ";

// How many backgrounds the page offers: 16 with bright backgrounds, else 8.
int backgroundCount(bool bright) {
    return bright ? 16 : 8;
}

// The column of swatch `fg`'s first cell.
int swatchColumn(int fg) {
    return kGridLeft + kSwatchStep * fg + 1;
}

// The colour of the swatch at (row, col), or -1 where there is none.
int swatchAt(int row, int col, bool bright) {
    const int bg = row - kGridTop;
    if (bg < 0 || bg >= backgroundCount(bright)) return -1;
    const int offset = col - swatchColumn(0);
    if (offset < 0 || offset % kSwatchStep == kSwatchStep - 1) return -1;
    const int fg = offset / kSwatchStep;
    if (fg > 15) return -1;
    return attributeOf(fg, bg);
}

// Writes `text` at (row, col) in the page's own colours.
void printAt(Console& con, int row, int col, const std::string& text) {
    con.Locate(row, col, false);
    con.PrintText(text, false);
}

std::string twoDigits(int n) {
    char text[4];
    std::snprintf(text, sizeof text, "%2d", n);
    return text;
}

// Draws the page with the swatch of foreground `fg` on background `bg` marked.
void drawColourPage(Console& con, int fg, int bg, bool bright) {
    con.ClearScreen();
    printAt(con, 1, 32, "Colours");
    printAt(con, 2, 2, "back-     foreground");
    printAt(con, 3, 2, "ground");
    for (int f = 0; f < 16; ++f) printAt(con, 3, swatchColumn(f), twoDigits(f));
    for (int b = 0; b < backgroundCount(bright); ++b) {
        printAt(con, kGridTop + b, 3, twoDigits(b));
        for (int f = 0; f < 16; ++f) {
            con.Locate(kGridTop + b, swatchColumn(f), false);
            con.PrintColoured(kSample, f, b);
        }
    }
    // The marked swatch between brackets.
    printAt(con, kGridTop + bg, swatchColumn(fg) - 1, "[");
    printAt(con, kGridTop + bg, swatchColumn(fg) + 3, "]");
    const uint8_t marked = attributeOf(fg, bg);
    printAt(con, kNameRow, 8, colourText(marked, bright));
    con.Locate(kNameRow, 48, false);
    con.PrintColoured(" Text in this colour ", fg, bg);
    printAt(con, 23, 2,
            "\x1B \x1A foreground   \x18 \x19 background   B bright backgrounds: " +
                std::string(bright ? "on" : "off"));
    printAt(con, 24, 2, "Enter or a click takes a colour   F10 returns without a change");
    con.Locate(1, 1, false);
}

}  // namespace

void Editor::ColourPage() {
    const std::string enter = "\r";
    const std::string f10{'\0', static_cast<char>(ext::F1 + 9)};
    const std::string left{'\0', static_cast<char>(ext::Left)};
    const std::string right{'\0', static_cast<char>(ext::Right)};
    const std::string up{'\0', static_cast<char>(ext::Up)};
    const std::string down{'\0', static_cast<char>(ext::Down)};
    Design& design = doc.ScreenLines;
    int fg = foregroundOf(CurrentColour);
    int bg = backgroundOf(CurrentColour, design.brightBackgrounds);
    bool pressed = false;  // the left button went down on the page
    con.ClearHighlight();
    con.ShowSoftKeys(false);
    while (true) {
        drawColourPage(con, fg, bg, design.brightBackgrounds);
        const Key input = HoldPageInput();
        const int backgrounds = backgroundCount(design.brightBackgrounds);
        if (input.isMouse()) {
            // A press on a swatch marks it and its release takes it: the release is the
            // page's own, so it never reaches the editor and moves its cursor.
            const Mouse& m = *input.mouse;
            if (m.button != Mouse::kLeft) continue;
            const int swatch = swatchAt(m.row, m.col, design.brightBackgrounds);
            if (m.kind == Mouse::Kind::Press) pressed = true;
            if (swatch < 0) continue;
            fg = foregroundOf(static_cast<uint8_t>(swatch));
            bg = backgroundOf(static_cast<uint8_t>(swatch), design.brightBackgrounds);
            if (m.kind != Mouse::Kind::Release || !pressed) continue;
            CurrentColour = static_cast<uint8_t>(swatch);
            break;
        }
        const std::string& key = input.text;
        if (key == enter) {
            CurrentColour = attributeOf(fg, bg);
            break;
        }
        if (key == f10) break;
        if (key == right) fg = (fg + 1) % 16;
        if (key == left) fg = (fg + 15) % 16;
        if (key == down) bg = (bg + 1) % backgrounds;
        if (key == up) bg = (bg + backgrounds - 1) % backgrounds;
        if (key == "b" || key == "B") {
            design.brightBackgrounds = !design.brightBackgrounds;
            bg %= backgroundCount(design.brightBackgrounds);
        }
    }
    con.ClearScreen();
    RedrawScreen();
    con.ShowSoftKeys(true);
    con.SwitchAllTraps(true);
}

void Editor::TakeColourUnderCursor() {
    CurrentColour = doc.ScreenLines.colour(CursorRow, CursorCol);
}

void Editor::LayColour() {
    Rect area{CursorRow, CursorCol, CursorRow, CursorCol};
    if (block.BlockMarked) {
        area = BlockArea();
        block.BlockMarked = false;
    }
    doc.ScreenLines.paint(area, CurrentColour);
    printCells(area);
}

}  // namespace glyph
