// The design buffer, the editor cursor and the redraw.
#include "editor/editor.h"

namespace glyph {

Editor::Editor(Console& console) : con(console) {}

void Editor::PutCharAtCursor() {
    con.Locate(CursorRow, CursorCol);
    if (PendingChar.empty()) return;
    std::string ch = PendingChar.substr(0, 1);
    con.PrintText(ch, false, true);
    doc.ScreenLines.set(CursorRow, CursorCol, static_cast<uint8_t>(ch[0]));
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
        con.PrintText(doc.ScreenLines.row(r), false, true);
    }
    con.Locate(CursorRow, CursorCol, true, 0, 7);
}

void Editor::ShowChangedCells() {
    con.ClearHighlight();
    const Screen& shown = con.screen();
    for (int r = 1; r <= Design::kRows; ++r) {
        int c = 1;
        while (c <= Design::kCols) {
            if (shown.at(r, c).ch == doc.ScreenLines.at(r, c)) {
                ++c;
                continue;
            }
            // A run of cells that differ, reprinted in one piece.
            int end = c;
            while (end < Design::kCols && shown.at(r, end + 1).ch != doc.ScreenLines.at(r, end + 1))
                ++end;
            printCells({r, c, r, end});
            c = end + 1;
        }
    }
    con.Locate(CursorRow, CursorCol, true, 0, 7);
}

void Editor::StepCursor(Direction direction) {
    stepCell(CursorRow, CursorCol, direction);
}

void Editor::CursorUp() {
    StepCursor(Direction::Up);
    PutCharAtCursor();
}

void Editor::CursorDown() {
    StepCursor(Direction::Down);
    PutCharAtCursor();
}

void Editor::CursorLeft() {
    StepCursor(Direction::Left);
    PutCharAtCursor();
}

void Editor::CursorRight() {
    StepCursor(Direction::Right);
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
