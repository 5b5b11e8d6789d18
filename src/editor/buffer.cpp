// The design buffer, the editor cursor and the redraw.
#include "design/colour.h"
#include "editor/editor.h"

namespace glyph {

// The console is referenced, not owned, so it must outlive the editor.
Editor::Editor(Console& console) : con(console) {}

// The console cursor is moved even when nothing is pending, which is how the cursor keys show a
// move. Only the first byte of PendingChar is drawn and stored, and clearing it means a second
// call places nothing.
void Editor::PutCharAtCursor() {
    con.Locate(CursorRow, CursorCol);
    if (PendingChar.empty()) return;
    std::string ch = PendingChar.substr(0, 1);
    printInColour(ch, CurrentColour);
    doc.ScreenLines.put(CursorRow, CursorCol, static_cast<uint8_t>(ch[0]), CurrentColour);
    PendingChar.clear();
}

// The default colour follows the console's colours so that ShowChangedCells finds no difference in
// a design without colour.
ShownColours Editor::ShownColoursOf(uint8_t attribute) const {
    if (attribute == Design::kDefaultColour) return {con.foreground(), con.background()};
    return {foregroundOf(attribute), backgroundOf(attribute, doc.ScreenLines.brightBackgrounds)};
}

void Editor::printInColour(std::string_view codes, uint8_t attribute) {
    // This matches ShownColoursOf: default cells are printed plainly, so they take the console's
    // own colours.
    if (attribute == Design::kDefaultColour) {
        con.PrintText(codes, false, true);
        return;
    }
    const ShownColours shown = ShownColoursOf(attribute);
    con.PrintColoured(codes, shown.fg, shown.bg);
}

// Used by DrawBox: the editor cursor is left on the placed cell.
void Editor::placeAt(int row, int col, const std::string& ch) {
    CursorRow = row;
    CursorCol = col;
    PendingChar = ch;
    PutCharAtCursor();
}

void Editor::RedrawScreen() {
    con.ClearScreen();
    con.Locate(1, 1, false);
    printCells({1, 1, Design::kRows, Design::kCols});
    con.Locate(CursorRow, CursorCol, true, 0, 7);
}

// A highlight is cleared first because it also changes what the screen shows.
void Editor::ShowChangedCells() {
    con.ClearHighlight();
    const Screen& shown = con.screen();
    // Whether the cell shows something else than the design holds, in character or colour.
    auto differs = [&](int r, int c) {
        const Cell& cell = shown.at(r, c);
        const ShownColours want = ShownColoursOf(doc.ScreenLines.colour(r, c));
        return cell.ch != doc.ScreenLines.at(r, c) || cell.fg != want.fg || cell.bg != want.bg;
    };
    for (int r = 1; r <= Design::kRows; ++r) {
        // For example, if columns 5 to 7 of row 3 differ, a single printCells({3,5,3,7}) reprints
        // them.
        int c = 1;
        while (c <= Design::kCols) {
            if (!differs(r, c)) {
                ++c;
                continue;
            }
            // A run of cells that differ, reprinted in one piece.
            int end = c;
            while (end < Design::kCols && differs(r, end + 1)) ++end;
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
    // Row 24 wraps to row 1, and the pending character is placed at column 1.
    if (++CursorRow > 24) CursorRow = 1;
    CursorCol = 1;
    PutCharAtCursor();
}

void Editor::TabForward() {
    // A tab blanks eight cells to the right instead of skipping over them, leaving the cursor
    // eight cells on.
    for (int i = 0; i < 8; ++i) EraseRight();
}

}  // namespace glyph
