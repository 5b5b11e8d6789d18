// Erasing, inserting and deleting characters and rows, and the ruler.
#include "editor/editor.h"

namespace glyph {

void Editor::EraseUp() {
    if (--CursorRow < 1) CursorRow = 24;
    PendingChar = " ";
    PutCharAtCursor();
    con.Locate(CursorRow, CursorCol);
}

void Editor::EraseDown() {
    if (++CursorRow > 24) CursorRow = 1;
    PendingChar = " ";
    PutCharAtCursor();
    con.Locate(CursorRow, CursorCol);
}

void Editor::EraseLeft() {
    if (--CursorCol < 1) {
        CursorCol = 80;
        if (--CursorRow < 1) CursorRow = 24;
    }
    PendingChar = " ";
    PutCharAtCursor();
    con.Locate(CursorRow, CursorCol);
}

void Editor::EraseRight() {
    if (++CursorCol > 80) {
        CursorCol = 1;
        if (++CursorRow > 24) CursorRow = 1;
    }
    PendingChar = " ";
    PutCharAtCursor();
    con.Locate(CursorRow, CursorCol);
}

// Prints the cursor row of the design again and puts the cursor back on its cell.
static void reprintRow(Editor& ed) {
    ed.con.Locate(ed.CursorRow, 1);
    ed.con.PrintText(ed.ScreenLines[static_cast<size_t>(ed.CursorRow)], false, true);
    ed.con.Locate(ed.CursorRow, ed.CursorCol);
}

void Editor::InsertChar() {
    // The blank opens just right of the cursor; the character of column 80 is lost.
    std::string& row = ScreenLines[static_cast<size_t>(CursorRow)];
    const auto c = static_cast<size_t>(CursorCol);
    row = (row.substr(0, c) + " " + row.substr(c)).substr(0, 80);
    reprintRow(*this);
}

void Editor::DeleteChar() {
    // The character removed is the one just right of the cursor; at column 80 there is
    // none, and nothing changes.
    if (CursorCol >= 80) return;
    std::string& row = ScreenLines[static_cast<size_t>(CursorRow)];
    const auto c = static_cast<size_t>(CursorCol);
    row = row.substr(0, c) + row.substr(c + 1) + " ";
    reprintRow(*this);
}

void Editor::InsertLine() {
    for (int k = 24; k >= CursorRow + 1; --k) {
        ScreenLines[static_cast<size_t>(k)] = ScreenLines[static_cast<size_t>(k - 1)];
    }
    ScreenLines[static_cast<size_t>(CursorRow)] = blankRow();
    RedrawScreen();
    con.Locate(CursorRow, CursorCol);
}

void Editor::DeleteLine() {
    for (int k = CursorRow; k <= 23; ++k) {
        ScreenLines[static_cast<size_t>(k)] = ScreenLines[static_cast<size_t>(k + 1)];
    }
    ScreenLines[24] = blankRow();
    RedrawScreen();
    con.Locate(CursorRow, CursorCol);
}

void Editor::ShowRuler() {
    // Drawn over the display only: the design keeps the row, and the next reprint of the
    // row removes the ruler.
    con.Locate(CursorRow, 1);
    con.PrintText(RulerLine, false);
    con.Locate(CursorRow, CursorCol);
}

}  // namespace glyph
