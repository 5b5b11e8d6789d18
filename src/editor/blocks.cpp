// Blocks: a rectangle marked from a corner to the cursor, copied, cut, pasted and filled.
#include <algorithm>

#include "design/storable.h"
#include "editor/editor.h"
#include "lineart/junctions.h"

namespace glyph {

Rect Editor::BlockArea() const {
    return Rect::spanning(BlockMarkRow, BlockMarkCol, CursorRow, CursorCol);
}

void Editor::ShowBlock() {
    if (!BlockMarked) {
        con.ClearHighlight();
        return;
    }
    const Rect area = BlockArea();
    con.SetHighlight(area.top, area.left, area.bottom, area.right);
}

void Editor::printCells(const Rect& area) {
    for (int r = area.top; r <= area.bottom; ++r) {
        con.Locate(r, area.left);
        con.PrintText(ScreenLines.row(r).substr(static_cast<size_t>(area.left - 1),
                                                static_cast<size_t>(area.width())),
                      false, true);
    }
    con.Locate(CursorRow, CursorCol);
}

void Editor::ToggleBlockMark() {
    BlockMarked = !BlockMarked;
    BlockMarkRow = CursorRow;
    BlockMarkCol = CursorCol;
    ShowBlock();
}

void Editor::CopyBlock() {
    if (!BlockMarked) {
        con.PrintText("\x07", false);
        return;
    }
    Clipboard = ScreenLines.block(BlockArea());
    con.SetClipboard(Clipboard);
    BlockMarked = false;
    ShowBlock();
}

void Editor::CutBlock() {
    if (!BlockMarked) {
        con.PrintText("\x07", false);
        return;
    }
    const Rect area = BlockArea();
    CopyBlock();
    ScreenLines.fill(area, ' ');
    printCells(area);
}

void Editor::PasteBlock() {
    if (Clipboard.empty()) {
        con.PrintText("\x07", false);
        return;
    }
    ScreenLines.putBlock(CursorRow, CursorCol, Clipboard);
    const int bottom = std::min(Design::kRows, CursorRow + static_cast<int>(Clipboard.size()) - 1);
    const int right =
        std::min(Design::kCols, CursorCol + static_cast<int>(Clipboard.front().size()) - 1);
    printCells({CursorRow, CursorCol, bottom, right});
}

void Editor::FillBlock() {
    if (!BlockMarked) {
        con.PrintText("\x07", false);
        return;
    }
    // The next key is read with every trap key off, so that an arrow or a function key
    // cancels instead of acting.
    for (int n = 1; n <= Console::TrapCount; ++n) con.DisableTrap(n);
    const std::string key = con.WaitKey();
    for (int n = 1; n <= Console::TrapCount; ++n) con.EnableTrap(n);
    if (key.size() != 1) return;
    auto code = static_cast<uint8_t>(key[0]);
    // Enter, Backspace, Tab, Esc and the double quote are no characters to fill with.
    if (code == 13 || code == 8 || code == 9 || code == 27 || code == 34) return;
    if (F8Label == kGraphicsOnLabel) {
        if (code >= 128) {
            con.PrintText("\x07", false);
            return;
        }
        code = static_cast<uint8_t>(code + 128);
    }
    const Rect area = BlockArea();
    for (int r = area.top; r <= area.bottom; ++r) {
        for (int c = area.left; c <= area.right; ++c) {
            if (unstorableReason(code, r, c)) {
                con.PrintText("\x07", false);
                return;
            }
        }
    }
    ScreenLines.fill(area, code);
    printCells(area);
}

void Editor::JoinLines() {
    if (BlockMarked) {
        // Every line character of the block joins what its neighbours offer it.
        const Rect area = BlockArea();
        ScreenLines = repairJunctions(ScreenLines, area);
        printCells(area);
        return;
    }
    if (auto ch = joinAt(ScreenLines, CursorRow, CursorCol)) {
        ScreenLines.set(CursorRow, CursorCol, *ch);
        printCells({CursorRow, CursorCol, CursorRow, CursorCol});
    } else {
        con.PrintText("\x07", false);
    }
}

void Editor::TakeMouse(const Mouse& mouse) {
    if (mouse.button != Mouse::kLeft || mouse.row < 1 || mouse.row > Design::kRows) return;
    switch (mouse.kind) {
        case Mouse::Kind::Press:
            MousePressRow = mouse.row;
            MousePressCol = mouse.col;
            MouseDragging = false;
            break;
        case Mouse::Kind::Drag:
            if (!MouseDragging && MousePressRow > 0) {
                // A drag marks a block from the cell where the button went down.
                MouseDragging = true;
                BlockMarked = true;
                BlockMarkRow = MousePressRow;
                BlockMarkCol = MousePressCol;
            }
            break;
        case Mouse::Kind::Release:
            MousePressRow = 0;
            MouseDragging = false;
            break;
    }
    CursorRow = mouse.row;
    CursorCol = std::clamp(mouse.col, 1, Design::kCols);
    con.Locate(CursorRow, CursorCol);
}

}  // namespace glyph
