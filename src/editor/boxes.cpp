// Boxes between two corners: a corner key marks the upper-left corner and the style,
// Page Down at the opposite corner draws the four sides.
#include "editor/editor.h"
#include "lineart/box_outline.h"

namespace glyph {

void Editor::MarkBoxCorner(int style) {
    BoxStyle = style;
    BoxStartCol = CursorCol;
    BoxStartRow = CursorRow;
    // The beep is the only sign of the mark; nothing is drawn and the cursor stays.
    con.PrintText("\x07", false);
}

void Editor::CompleteBox() {
    if (BoxStyle == 0) return;
    BoxEndRow = CursorRow;
    BoxEndCol = CursorCol;
    // The second corner must lie strictly right of and below the first; otherwise the
    // mark stays so the user can move on and try again.
    if (BoxStartCol >= BoxEndCol) return;
    if (BoxStartRow >= BoxEndRow) return;
    switch (BoxStyle) {
        case 1: BoxChars = kSingleBox; break;
        case 2: BoxChars = kDoubleBox; break;
        default: BoxChars = UserBoxChars; break;
    }
    DrawBox();
}

void Editor::DrawBox() {
    if (BoxStyle == 0) return;
    // The editor cursor walks along each side as it is drawn.
    for (const OutlineCell& cell : boxOutline({BoxStartRow, BoxStartCol, BoxEndRow, BoxEndCol})) {
        placeAt(cell.row, cell.col, BoxChars.*cell.member);
    }
    CursorRow = BoxEndRow;
    CursorCol = BoxEndCol;
    BoxStyle = 0;
    con.Locate(CursorRow, CursorCol);
}

}  // namespace glyph
