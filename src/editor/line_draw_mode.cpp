// The line draw mode: a pen that lays the right corner at every turn.
#include <cassert>

#include "console/cp437.h"
#include "editor/editor.h"
#include "lineart/line_turns.h"

namespace glyph {

namespace {

// The mode's user trap keys 15..25: shift state and scan code.
struct UserKey {
    uint8_t shift, scan;
};
constexpr UserKey kModeUserKeys[11] = {
    {NoShift, 82},    // 15 Insert     InsertChar
    {NoShift, 83},    // 16 Delete     DeleteChar
    {NoShift, 71},    // 17 Home       single-line box corner
    {NoShift, 81},    // 18 Page Down  CompleteBox
    {CtrlShift, 71},  // 19 Ctrl+Home  double-line box corner
    {AltShift, 71},   // 20 Alt+Home   user-defined box corner
    {CtrlShift, 17},  // 21 Ctrl+W     EraseUp
    {CtrlShift, 44},  // 22 Ctrl+Z     EraseDown
    {CtrlShift, 30},  // 23 Ctrl+A     EraseLeft
    {CtrlShift, 31},  // 24 Ctrl+S     EraseRight
    {AltShift, 19},   // 25 Alt+R      ShowRuler
};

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
    Console& con = ed.con;
    if (ed.PenLabel == "P-Up") {
        for (int d = 1; d <= 4; ++d) con.TrapKey(10 + d, [&ed, d] { ed.DrawStep(d); });
    } else {
        con.TrapKey(11, [&ed] { ed.CursorUp(); });
        con.TrapKey(12, [&ed] { ed.CursorLeft(); });
        con.TrapKey(13, [&ed] { ed.CursorRight(); });
        con.TrapKey(14, [&ed] { ed.CursorDown(); });
    }
}

// Switches on the keys the mode answers: F1 to F5, F10, the arrows and 15..25.
void enableModeKeys(Console& con) {
    for (int n = 1; n <= 25; ++n) {
        if (n < 6 || n > 9) con.EnableTrap(n);
    }
}

}  // namespace

// F6: the line draw sub-editor; returns after F10.
void Editor::LineDrawMode() {
    PenLabel = "P-Dn";
    LineStyleLabel = "Sngl";
    LineChars = kSingleBox;
    // A flag left set by an earlier hand-back would end the mode before its first key.
    LeaveSubScreen = 0;

    con.ShowSoftKeys(false);
    for (int n = 1; n <= 25; ++n) con.DisableTrap(n);
    for (int k = 1; k <= 10; ++k) con.SetSoftKeyLabel(k, "");
    con.SetSoftKeyLabel(1, "Help");
    con.SetSoftKeyLabel(2, LineStyleLabel);
    con.SetSoftKeyLabel(3, PenLabel);
    con.SetSoftKeyLabel(4, "Redraw");
    con.SetSoftKeyLabel(5, "Xing");
    con.SetSoftKeyLabel(10, "Main");
    for (int n = 15; n <= 25; ++n) {
        const UserKey& u = kModeUserKeys[n - 15];
        con.DefineTrapKey(n, u.shift, u.scan);
    }
    enableModeKeys(con);
    con.ShowSoftKeys(true);

    const Console::Handler handlers[25] = {
        [this] { LineDrawHelp(); },
        [this] { ToggleLineStyle(); },
        [this] { TogglePen(); },
        [this] { RedrawScreen(); },
        [this] { IntersectionMode(); },
        {},
        {},
        {},
        {},
        [this] { LeaveLineDraw(); },
        {},
        {},
        {},
        {},
        [this] { InsertChar(); },
        [this] { DeleteChar(); },
        [this] { MarkBoxCorner(1); },
        [this] { CompleteBox(); },
        [this] { MarkBoxCorner(2); },
        [this] { MarkBoxCorner(3); },
        [this] { EraseUp(); },
        [this] { EraseDown(); },
        [this] { EraseLeft(); },
        [this] { EraseRight(); },
        [this] { ShowRuler(); },
    };
    while (true) {
        for (int n = 1; n <= 25; ++n) {
            if (n <= 5 || n == 10 || n >= 15) con.TrapKey(n, handlers[n - 1]);
        }
        if (LeaveSubScreen == 1) return;
        // Every key that is not one of the mode's trap keys ends here, unused.
        std::string key = con.PollKey();
        bindArrows(*this);
        if (key.empty()) con.Idle();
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
    LineStyleLabel = LineStyleLabel == "Sngl" ? "Dbl" : "Sngl";
    con.SetSoftKeyLabel(2, LineStyleLabel);
    LineChars = LineStyleLabel == "Dbl" ? kDoubleBox : kSingleBox;
}

// F3: lifts or lowers the pen. The label names what F3 does next: "P-Dn" while the pen is
// up, "P-Up" while it is down. A new stroke starts without a direction.
void Editor::TogglePen() {
    DrawDirection = 0;
    PenLabel = PenLabel == "P-Dn" ? "P-Up" : "P-Dn";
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
    RedrawScreen();
    ReinstallKeyTable = 1;
    LeaveSubScreen = 1;
}

}  // namespace glyph
