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

void Editor::InsertChar() {}
void Editor::DeleteChar() {}
void Editor::InsertLine() {}
void Editor::DeleteLine() {}
void Editor::ShowRuler() {}

}  // namespace glyph
