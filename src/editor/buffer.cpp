// The design buffer, the editor cursor and the redraw.
#include "editor/editor.h"

namespace glyph {

Editor::Editor(Console& console) : con(console) {
    ScreenLines.fill(blankRow());
}

void Editor::PutCharAtCursor() {
    con.Locate(CursorRow, CursorCol);
    if (PendingChar.empty()) return;
    std::string ch = PendingChar.substr(0, 1);
    con.PrintText(ch, false, true);
    ScreenLines[static_cast<size_t>(CursorRow)][static_cast<size_t>(CursorCol - 1)] = ch[0];
    PendingChar.clear();
}

void Editor::placeAt(int row, int col, const std::string& ch) {
    CursorRow = row;
    CursorCol = col;
    PendingChar = ch;
    PutCharAtCursor();
}

void Editor::RedrawScreen() {
    con.ClearScreen();
    con.Locate(1, 1, false);
    for (int r = 1; r <= 24; ++r) {
        con.Locate(r, 1);
        con.PrintText(ScreenLines[static_cast<size_t>(r)], false, true);
    }
    con.Locate(CursorRow, CursorCol, true, 0, 7);
}

void Editor::CursorUp() {
    if (--CursorRow < 1) CursorRow = 24;
    PutCharAtCursor();
}

void Editor::CursorDown() {
    if (++CursorRow > 24) CursorRow = 1;
    PutCharAtCursor();
}

void Editor::CursorLeft() {
    if (--CursorCol < 1) {
        CursorCol = 80;
        if (--CursorRow < 1) CursorRow = 24;
    }
    PutCharAtCursor();
}

void Editor::CursorRight() {
    if (++CursorCol > 80) {
        CursorCol = 1;
        if (++CursorRow > 24) CursorRow = 1;
    }
    PutCharAtCursor();
}

void Editor::NewLine() {
    if (++CursorRow > 24) CursorRow = 1;
    CursorCol = 1;
    PutCharAtCursor();
}

void Editor::TabForward() {
    for (int i = 0; i < 8; ++i) EraseRight();
}

}  // namespace glyph
