// Boxes between two corners: a corner key marks the upper-left corner and the style,
// Page Down at the opposite corner draws the four sides.
#include "editor/editor.h"
#include "lineart/box_outline.h"

namespace glyph {

void Editor::MarkBoxCorner(int style) {
    boxes.BoxStyle = style;
    boxes.BoxStartCol = CursorCol;
    boxes.BoxStartRow = CursorRow;
    // The beep is the only sign of the mark; nothing is drawn and the cursor stays.
    con.Bell();
}

void Editor::CompleteBox() {
    if (boxes.BoxStyle == 0) return;
    boxes.BoxEndRow = CursorRow;
    boxes.BoxEndCol = CursorCol;
    // The second corner must lie strictly right of and below the first; otherwise the
    // mark stays so the user can move on and try again.
    if (boxes.BoxStartCol >= boxes.BoxEndCol) return;
    if (boxes.BoxStartRow >= boxes.BoxEndRow) return;
    switch (boxes.BoxStyle) {
        case 1: boxes.BoxChars = kSingleBox; break;
        case 2: boxes.BoxChars = kDoubleBox; break;
        default: boxes.BoxChars = boxes.UserBoxChars; break;
    }
    DrawBox();
}

void Editor::DrawBox() {
    if (boxes.BoxStyle == 0) return;
    // The editor cursor walks along each side as it is drawn.
    for (const OutlineCell& cell : boxOutline({boxes.BoxStartRow, boxes.BoxStartCol, boxes.BoxEndRow, boxes.BoxEndCol})) {
        placeAt(cell.row, cell.col, boxes.BoxChars.*cell.member);
    }
    CursorRow = boxes.BoxEndRow;
    CursorCol = boxes.BoxEndCol;
    boxes.BoxStyle = 0;
    con.Locate(CursorRow, CursorCol);
}

}  // namespace glyph
