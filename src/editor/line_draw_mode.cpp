// The line draw mode: a pen that lays the right corner at every turn.
#include <cassert>

#include "console/cp437.h"
#include "editor/editor.h"
#include "lineart/line_turns.h"

namespace glyph {

namespace {

// The mode's help page, rows 1..23: text with the blanks before and after it, 79 columns
// in all. An empty text is a blank row.
struct HelpRow {
    const char* text;  // UTF-8
    int before, after;
};
[[maybe_unused]] constexpr int kHelpWidth = 79;
constexpr HelpRow kHelpRows[23] = {
    {"╔════════════════════════════« ╔════════════╗ »═══════════════════════╗", 4, 4},
    {"║ F1  = This Screen            ║            ║  Arrows, Insert, Delete ║", 4, 4},
    {"║ F2  = Sgle/Dble Line Toggle  ║   Line     ║  and Backspace all work ║", 4, 4},
    {"║ F3  = Pen Up/Down Toggle     ║    Draw    ║  as marked, as do TAB   ║", 4, 4},
    {"║ F4  = Redraw Screen          ║     Help   ║  and RETURN.            ║", 4, 4},
    {"║ F5  = Intersection mode      ║            ║                         ║", 4, 4},
    {"║ F10 = Return to Editor Screen║ ────────── ║                         ║", 4, 4},
    {"╚══════════════════════════════╝            ╚═════════════════════════╝", 4, 4},
    {"", 79, 0},
    {"", 79, 0},
    {"ALT + R  =  Ruler line (will appear on current line, will NOT destroy", 6, 4},
    {"Screen Contents.  To remove, do a Screen Re-Draw)", 16, 14},
    {"", 79, 0},
    {"───────────────────────────────────────────────────────────────", 8, 8},
    {"CTRL + A,S,W,Z  = Erase Left,Right, Up, & Down Respectively.", 10, 9},
    {"───────────────────────────────────────────────────────────────", 8, 8},
    {"", 79, 0},
    {"Intersection mode places an 'intersection character' (I can't think of", 5, 4},
    {"a better short way to explain that, see the documentation for more detail.)", 2, 2},
    {"using the 'wasz' cursor diamond (like the erase command above), with 'x' being", 1, 0},
    {"a '4 way intersection'.  Unshifted produces single line intersections,", 5, 4},
    {"Shifted produces double line intersections.", 18, 18},
    {"", 79, 0},
};

// Binds the arrows to the pen: drawing steps while it is down, plain moves while it is up.
void bindArrows(Editor& ed) {
    ed.BindTrapHandlers(ed.PenLabel == kPenDownLabel ? lineDrawPenDownKeys() : lineDrawPenUpKeys());
}

// Switches on the keys the mode answers: its table and the arrows.
void enableModeKeys(Console& con) {
    for (const KeyTrapRow& row : lineDrawKeys()) con.EnableTrap(row.trap);
    for (const KeyTrapRow& row : lineDrawPenUpKeys()) con.EnableTrap(row.trap);
}

}  // namespace

// F6: the line draw sub-editor; returns after F10.
void Editor::LineDrawMode() {
    PenLabel = kPenUpLabel;
    LineStyleLabel = kSingleLineLabel;
    LineChars = kSingleBox;
    // A flag left set by an earlier hand-back would end the mode before its first key.
    LeaveSubScreen = 0;

    InstallKeys(lineDrawKeys(), true);
    enableModeKeys(con);
    while (true) {
        BindTrapHandlers(lineDrawKeys());
        if (LeaveSubScreen == 1) return;
        // Every key that is not one of the mode's keys ends here, unused.
        std::string key = con.PollKey();
        bindArrows(*this);
        if (key.empty()) {
            con.Idle();
        } else {
            RunPolledKey(lineDrawKeys(), key);
        }
    }
}

// Writes the line character for the turn from DrawDirection to `direction` into the cell
// the cursor leaves, then moves one cell with the arrows' wraps.
void Editor::DrawStep(int direction) {
    assert(direction >= 1 && direction <= 4);
    const auto next = static_cast<Direction>(direction);
    PendingChar = turnCharacter(LineChars, DrawDirection, next);
    PutCharAtCursor();
    DrawDirection = direction;
    StepCursor(next);
    con.Locate(CursorRow, CursorCol);
}

// F2: single lines and double lines in turn; the pen and the direction stay.
void Editor::ToggleLineStyle() {
    LineStyleLabel = LineStyleLabel == kSingleLineLabel ? kDoubleLineLabel : kSingleLineLabel;
    con.SetSoftKeyLabel(2, LineStyleLabel);
    LineChars = LineStyleLabel == kDoubleLineLabel ? kDoubleBox : kSingleBox;
}

// F3: lifts or lowers the pen. The label names what F3 does next: "P-Dn" while the pen is
// up, "P-Up" while it is down. A new stroke starts without a direction.
void Editor::TogglePen() {
    DrawDirection = 0;
    PenLabel = PenLabel == kPenUpLabel ? kPenDownLabel : kPenUpLabel;
    con.SetSoftKeyLabel(3, PenLabel);
    // The arrows follow the pen from the next key on, even one typed ahead.
    bindArrows(*this);
}

// F1: the mode's help page, until the space bar; every other key is dropped.
void Editor::LineDrawHelp() {
    con.ClearScreen();
    con.Locate(1, 1, false);
    for (const HelpRow& row : kHelpRows) {
        std::string text = cp437::fromUtf8(row.text);
        assert(row.before + static_cast<int>(text.size()) + row.after == kHelpWidth);
        std::string line = std::string(static_cast<size_t>(row.before), ' ') + text +
                           std::string(static_cast<size_t>(row.after), ' ');
        con.PrintText(line, true);
    }
    con.ShowSoftKeys(false);
    for (int n = 1; n <= 25; ++n) con.DisableTrap(n);
    con.Locate(24, 27, false);
    con.PrintText("Press <SPACE> to continue .....", false);
    con.Locate(1, 1, false);
    std::string key;
    while ((key = con.PollKey()) != " ") {
        if (key.empty()) con.Idle();
    }
    con.ClearScreen();
    RedrawScreen();
    enableModeKeys(con);
    con.ShowSoftKeys(true);
}

// F10: back to the editor, whose keys return at its next empty poll.
void Editor::LeaveLineDraw() {
    ReturnToEditor();
}

}  // namespace glyph
