// Erasing, inserting and deleting characters and rows, centring, and the ruler.
#include "editor/editor.h"
#include "layout/centering.h"
#include "layout/row_edit.h"

namespace glyph {

namespace {
// Steps the cursor and blanks the cell it lands on.
void eraseToward(Editor& ed, Direction direction) {
    ed.StepCursor(direction);
    ed.PendingChar.assign(1, ' ');
    ed.PutCharAtCursor();
    ed.con.Locate(ed.CursorRow, ed.CursorCol);
}
}  // namespace

void Editor::EraseUp() {
    eraseToward(*this, Direction::Up);
}

void Editor::EraseDown() {
    eraseToward(*this, Direction::Down);
}

void Editor::EraseLeft() {
    eraseToward(*this, Direction::Left);
}

void Editor::EraseRight() {
    eraseToward(*this, Direction::Right);
}

void Editor::InsertChar() {
    insertCellAfter(doc.ScreenLines, CursorRow, CursorCol, CurrentColour);
    printCells({CursorRow, 1, CursorRow, Design::kCols});
}

void Editor::DeleteChar() {
    if (CursorCol >= 80) return;
    deleteCellAfter(doc.ScreenLines, CursorRow, CursorCol, CurrentColour);
    printCells({CursorRow, 1, CursorRow, Design::kCols});
}

void Editor::InsertLine() {
    insertRow(doc.ScreenLines, CursorRow, CurrentColour);
    RedrawScreen();
    con.Locate(CursorRow, CursorCol);
}

void Editor::DeleteLine() {
    deleteRow(doc.ScreenLines, CursorRow, CurrentColour);
    RedrawScreen();
    con.Locate(CursorRow, CursorCol);
}

void Editor::CenterRowText(int row) {
    if (!centerRow(doc.ScreenLines, row, CurrentColour)) return;
    printCells({row, 1, row, Design::kCols});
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
    if (!centerVertically(doc.ScreenLines, CurrentColour)) return;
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
