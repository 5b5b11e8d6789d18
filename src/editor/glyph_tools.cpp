// Turning a marked block round (Alt+M, Alt+U) and centring it whole (Ctrl+C, Alt+V with a
// block marked).
#include <algorithm>

#include "editor/editor.h"
#include "layout/centering.h"
#include "lineart/mirror.h"

namespace glyph {

namespace {

// Turns the marked block round in place with `turn`; without a block, the bell. The block
// stays marked, so a second turn acts on it again.
void turnBlock(Editor& ed, void (*turn)(Design&, const Rect&)) {
    if (!ed.block.BlockMarked) {
        ed.con.Bell();
        return;
    }
    const Rect area = ed.BlockArea();
    turn(ed.doc.ScreenLines, area);
    ed.printCells(area);
}

// Moves the mark and the cursor by the distance the block moved from `from` to `to`, so
// that the block runs from the same corner to the same corner as before.
void followBlock(Editor& ed, const Rect& from, const Rect& to) {
    const int down = to.top - from.top, across = to.left - from.left;
    ed.block.BlockMarkRow += down;
    ed.block.BlockMarkCol += across;
    ed.CursorRow += down;
    ed.CursorCol += across;
}

}  // namespace

void Editor::MirrorBlock() {
    turnBlock(*this, mirrorBlock);
}

void Editor::FlipBlock() {
    turnBlock(*this, flipBlock);
}

void Editor::CenterBlockAcross() {
    const Rect from = BlockArea();
    const Rect to = centerBlockHorizontally(doc.ScreenLines, from, CurrentColour);
    followBlock(*this, from, to);
    printCells({from.top, 1, from.bottom, Design::kCols});
}

void Editor::CenterBlockDown() {
    const Rect from = BlockArea();
    const Rect to = centerBlockVertically(doc.ScreenLines, from, CurrentColour);
    followBlock(*this, from, to);
    printCells(
        {std::min(from.top, to.top), from.left, std::max(from.bottom, to.bottom), from.right});
}

}  // namespace glyph
