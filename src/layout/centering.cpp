// Centring the cursor row, every row, and the whole design.
#include "editor/editor.h"

namespace glyph {

namespace {
// n / 2 rounded to the nearest integer, an exact half going to the even neighbour.
int halfRoundedEven(int n) {
    const int q = n / 2;
    if (n % 2 == 0) return q;
    return q % 2 == 0 ? q : q + 1;
}

bool isBlankRow(const std::string& row) {
    return row.find_first_not_of(' ') == std::string::npos;
}

// Moves rows 2..24 into rows 1..23; row 24 becomes blank.
void shiftUp(std::array<std::string, 26>& lines) {
    for (size_t r = 1; r <= 23; ++r) lines[r] = lines[r + 1];
    lines[24] = blankRow();
}

// Moves rows 1..23 into rows 2..24; row 1 becomes blank.
void shiftDown(std::array<std::string, 26>& lines) {
    for (size_t r = 24; r >= 2; --r) lines[r] = lines[r - 1];
    lines[1] = blankRow();
}
}  // namespace

void Editor::CenterRowText(int row) {
    std::string& line = ScreenLines[static_cast<size_t>(row)];
    if (isBlankRow(line)) return;
    // Only the space counts as blank; blanks inside the text stay as they are.
    const size_t first = line.find_first_not_of(' ');
    const size_t last = line.find_last_not_of(' ');
    std::string text = line.substr(first, last - first + 1);
    if (text.size() == 1) text += ' ';
    const int pad = 40 - halfRoundedEven(static_cast<int>(text.size()));
    const std::string blanks(static_cast<size_t>(pad), ' ');
    line = (blanks + text + blanks + " ").substr(0, 80);
    con.Locate(row, 1);
    con.PrintText(line, false, true);
}

void Editor::CenterLine() {
    CenterRowText(CursorRow);
    con.Locate(CursorRow, CursorCol);
}

void Editor::CenterScreenHorizontally() {
    // Each row is centred by its own width; there is no common margin.
    for (int r = 1; r <= 24; ++r) CenterRowText(r);
    con.Locate(CursorRow, CursorCol);
}

void Editor::CenterScreenVertically() {
    int first = 0, last = 0;
    for (int r = 1; r <= 24 && first == 0; ++r) {
        if (!isBlankRow(ScreenLines[static_cast<size_t>(r)])) first = r;
    }
    if (first == 0) return;
    for (int r = 24; r >= 1 && last == 0; --r) {
        if (!isBlankRow(ScreenLines[static_cast<size_t>(r)])) last = r;
    }
    // The block of rows first..last moves to start in row 13 - H; it always still ends
    // at row 24 or above, so no text is lost.
    const int h = halfRoundedEven(last - first);
    for (int i = 0; i < first - 1; ++i) shiftUp(ScreenLines);
    for (int i = 0; i < 12 - h; ++i) shiftDown(ScreenLines);
    RedrawScreen();
    con.Locate(CursorRow, CursorCol);
}

}  // namespace glyph
