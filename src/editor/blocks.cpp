// Blocks: a rectangle marked from a corner to the cursor, copied, cut, pasted and filled.
#include <algorithm>

#include "design/storable.h"
#include "editor/editor.h"
#include "lineart/junctions.h"

namespace glyph {

Rect Editor::BlockArea() const {
    return Rect::spanning(block.BlockMarkRow, block.BlockMarkCol, CursorRow, CursorCol);
}

void Editor::ShowBlock() {
    if (!block.BlockMarked) {
        con.ClearHighlight();
        return;
    }
    const Rect area = BlockArea();
    con.SetHighlight(area.top, area.left, area.bottom, area.right);
}

void Editor::printCells(const Rect& area) {
    const Design& design = doc.ScreenLines;
    for (int r = area.top; r <= area.bottom; ++r) {
        // Each run of cells of one colour in one piece.
        int c = area.left;
        while (c <= area.right) {
            int end = c;
            while (end < area.right && design.colour(r, end + 1) == design.colour(r, c)) ++end;
            con.Locate(r, c);
            printInColour(
                design.row(r).substr(static_cast<size_t>(c - 1), static_cast<size_t>(end - c + 1)),
                design.colour(r, c));
            c = end + 1;
        }
    }
    con.Locate(CursorRow, CursorCol);
}

void Editor::ToggleBlockMark() {
    block.BlockMarked = !block.BlockMarked;
    block.BlockMarkRow = CursorRow;
    block.BlockMarkCol = CursorCol;
    ShowBlock();
}

void Editor::CopyBlock() {
    if (!block.BlockMarked) {
        con.Bell();
        return;
    }
    block.Clipboard = doc.ScreenLines.cellBlock(BlockArea());
    con.SetClipboard(block.Clipboard.codes);
    block.BlockMarked = false;
    ShowBlock();
}

void Editor::CutBlock() {
    if (!block.BlockMarked) {
        con.Bell();
        return;
    }
    const Rect area = BlockArea();
    CopyBlock();
    doc.ScreenLines.fill(area, ' ', CurrentColour);
    printCells(area);
}

void Editor::PasteBlock() {
    if (block.Clipboard.empty()) {
        con.Bell();
        return;
    }
    doc.ScreenLines.putBlock(CursorRow, CursorCol, block.Clipboard);
    const int bottom = std::min(Design::kRows, CursorRow + block.Clipboard.height() - 1);
    const int right = std::min(Design::kCols, CursorCol + block.Clipboard.width() - 1);
    printCells({CursorRow, CursorCol, bottom, right});
}

void Editor::FillBlock() {
    if (!block.BlockMarked) {
        con.Bell();
        return;
    }
    // The next key is read with every trap key off, so that an arrow or a function key
    // cancels instead of acting.
    const std::string key = WaitKeyFor("a fill key", true);
    if (key.size() != 1) return;
    auto code = static_cast<uint8_t>(key[0]);
    // Enter, Backspace, Tab, Esc and the double quote are no characters to fill with.
    if (code == 13 || code == 8 || code == 9 || code == 27 || code == 34) return;
    if (graphics) {
        if (code >= 128) {
            con.Bell();
            return;
        }
        code = static_cast<uint8_t>(code + 128);
    }
    const Rect area = BlockArea();
    for (int r = area.top; r <= area.bottom; ++r) {
        for (int c = area.left; c <= area.right; ++c) {
            if (unstorableReason(code, r, c)) {
                con.Bell();
                return;
            }
        }
    }
    doc.ScreenLines.fill(area, code, CurrentColour);
    printCells(area);
}

void Editor::JoinLines() {
    if (block.BlockMarked) {
        // Every line character of the block joins what its neighbours offer it.
        const Rect area = BlockArea();
        doc.ScreenLines = repairJunctions(doc.ScreenLines, area);
        printCells(area);
        return;
    }
    if (auto ch = joinAt(doc.ScreenLines, CursorRow, CursorCol)) {
        doc.ScreenLines.set(CursorRow, CursorCol, *ch);
        printCells({CursorRow, CursorCol, CursorRow, CursorCol});
    } else {
        con.Bell();
    }
}

void Editor::TakeMouse(const Mouse& report) {
    if (report.button != Mouse::kLeft || report.row < 1 || report.row > Design::kRows) return;
    switch (report.kind) {
        case Mouse::Kind::Press:
            mouse.MousePressRow = report.row;
            mouse.MousePressCol = report.col;
            mouse.MouseDragging = false;
            break;
        case Mouse::Kind::Drag:
            if (!mouse.MouseDragging && mouse.MousePressRow > 0) {
                // A drag marks a block from the cell where the button went down.
                mouse.MouseDragging = true;
                block.BlockMarked = true;
                block.BlockMarkRow = mouse.MousePressRow;
                block.BlockMarkCol = mouse.MousePressCol;
            }
            break;
        case Mouse::Kind::Release:
            mouse.MousePressRow = 0;
            mouse.MouseDragging = false;
            break;
    }
    CursorRow = report.row;
    CursorCol = std::clamp(report.col, 1, Design::kCols);
    con.Locate(CursorRow, CursorCol);
}

}  // namespace glyph
