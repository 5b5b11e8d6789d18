// Boxes between two corners: a corner key marks the upper-left corner and the style,
// Page Down at the opposite corner draws the four sides.
#include "editor/editor.h"

namespace glyph {

namespace {
const BoxSet kSingleBox{"\xDA", "\xBF", "\xC0", "\xD9", "\xB3", "\xC4"};
const BoxSet kDoubleBox{"\xC9", "\xBB", "\xC8", "\xBC", "\xBA", "\xCD"};
}  // namespace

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
        default:
            BoxChars.UL = UserBoxChars.UL;
            BoxChars.UR = UserBoxChars.UR;
            BoxChars.LL = UserBoxChars.LL;
            BoxChars.LR = UserBoxChars.LR;
            BoxChars.HS = UserBoxChars.HS;
            BoxChars.VS = UserBoxChars.VS;
            break;
    }
    DrawBox();
}

void Editor::DrawBox() {
    if (BoxStyle == 0) return;
    // The editor cursor walks along each side as it is drawn.
    placeAt(BoxStartRow, BoxStartCol, BoxChars.UL);
    for (int c = BoxStartCol + 1; c <= BoxEndCol - 1; ++c) placeAt(BoxStartRow, c, BoxChars.HS);
    placeAt(BoxStartRow, BoxEndCol, BoxChars.UR);

    placeAt(BoxEndRow, BoxStartCol, BoxChars.LL);
    for (int c = BoxStartCol + 1; c <= BoxEndCol - 1; ++c) placeAt(BoxEndRow, c, BoxChars.HS);
    placeAt(BoxEndRow, BoxEndCol, BoxChars.LR);

    for (int r = BoxStartRow + 1; r <= BoxEndRow - 1; ++r) placeAt(r, BoxStartCol, BoxChars.VS);
    for (int r = BoxStartRow + 1; r <= BoxEndRow - 1; ++r) placeAt(r, BoxEndCol, BoxChars.VS);

    CursorRow = BoxEndRow;
    CursorCol = BoxEndCol;
    BoxStyle = 0;
    con.Locate(CursorRow, CursorCol);
}

}  // namespace glyph
