// The line draw mode: a pen that lays the right corner at every turn.
#include <cassert>

#include "console/cp437.h"
#include "editor/editor.h"
#include "editor/pages.h"
#include "lineart/line_turns.h"

namespace glyph {

namespace {

// Binds the arrows to the pen: drawing steps while it is down, plain moves while it is up.
void bindArrows(Editor& ed) {
    ed.BindTrapHandlers(ed.lineDraw.penDown ? lineDrawPenDownKeys() : lineDrawPenUpKeys());
}

// Switches on the keys the mode answers: its table and the arrows.
void enableModeKeys(Console& con) {
    enableTraps(con, lineDrawKeys());
    enableTraps(con, lineDrawPenUpKeys());
}

}  // namespace

const char* LineDrawState::penLabel() const {
    return penDown ? kPenDownLabel : kPenUpLabel;
}

const char* LineDrawState::styleLabel() const {
    return doubleLines ? kDoubleLineLabel : kSingleLineLabel;
}

// F6: the line draw sub-editor; returns after F10.
void Editor::LineDrawMode() {
    lineDraw.penDown = false;
    lineDraw.doubleLines = false;
    // The title names the mode until it ends, however it ends.
    struct Active {
        Editor& ed;
        ~Active() { ed.lineDraw.active = false; }
    } active{*this};
    lineDraw.active = true;
    ShowTitle();
    lineDraw.LineChars = kSingleBox;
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

// Writes the line character for the turn from lineDraw.DrawDirection to `direction` into the cell
// the cursor leaves, then moves one cell with the arrows' wraps.
void Editor::DrawStep(int direction) {
    assert(direction >= 1 && direction <= 4);
    const auto next = static_cast<Direction>(direction);
    PendingChar = turnCharacter(lineDraw.LineChars, lineDraw.DrawDirection, next);
    PutCharAtCursor();
    lineDraw.DrawDirection = direction;
    StepCursor(next);
    con.Locate(CursorRow, CursorCol);
}

// F2: single lines and double lines in turn; the pen and the direction stay.
void Editor::ToggleLineStyle() {
    lineDraw.doubleLines = !lineDraw.doubleLines;
    con.SetSoftKeyLabel(2, lineDraw.styleLabel());
    lineDraw.LineChars = lineDraw.doubleLines ? kDoubleBox : kSingleBox;
}

// F3: lifts or lowers the pen. The label names what F3 does next: "P-Dn" while the pen is
// up, "P-Up" while it is down. A new stroke starts without a direction.
void Editor::TogglePen() {
    lineDraw.DrawDirection = 0;
    lineDraw.penDown = !lineDraw.penDown;
    con.SetSoftKeyLabel(3, lineDraw.penLabel());
    // The arrows follow the pen from the next key on, even one typed ahead.
    bindArrows(*this);
}

// F1: the mode's help page, until the space bar; every other key is dropped.
void Editor::LineDrawHelp() {
    ShowPage({pageRows(lineDrawHelpRows()), true, 24, 27, "Press <SPACE> to continue ....."});
    enableModeKeys(con);
    con.ShowSoftKeys(true);
}

// F10: back to the editor, whose keys return at its next empty poll.
void Editor::LeaveLineDraw() {
    lineDraw.active = false;
    ReturnToEditor();
}

}  // namespace glyph
