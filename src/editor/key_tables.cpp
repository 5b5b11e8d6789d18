// The key tables of the editor, the line draw mode and the two menus.
#include "editor/editor.h"
#include "editor/key_table.h"

namespace glyph {

namespace {

using R = KeyRoute;

// Extended codes of the Alt keys the editor answers beyond the PC editor's own.
constexpr uint8_t kAltB = 48, kAltK = 37, kAltX = 45, kAltP = 25, kAltF = 33, kAltS = 31,
                  kAltZ = 44, kAltY = 21, kAltBackspace = 14, kAltJ = 36, kAltH = 35,
                  kAltA = 30, kAltE = 18, kAltL = 38;

using G = KeyGroup;

// What the listings say of a key that a help page already lists, and of one that only the
// keys page (Alt+H) and the other listings name.
constexpr KeyAbout listed(G group, const char* does) {
    // The third field is onHelpPage: true marks a key that a help page already lists, and the keys
    // page (Alt+H) lists only keys no help page lists.
    return {group, does, true};
}
// onHelpPage false: the keys page (Alt+H) lists this key, since no help page does.
constexpr KeyAbout added(G group, const char* does) {
    return {group, does, false};
}

// A function key with its soft-key label.
constexpr KeyTrapRow fkey(int n, const char* label, const char* name, void (*command)(Editor&),
                          KeyAbout about, const char* (*state)(const Editor&) = nullptr) {
    // The trap number is the function key's own number (F1 is trap 1, F10 trap 10), so shift and
    // scan stay 0. `state` fills labelOf for a label that follows the mode's state, as F8 does
    // with label "" and a lambda choosing GRPH or TEXT.
    return {R::Trap, n, label, state, 0, 0, name, command, about};
}
// One of the arrow keys, trap keys 11..14.
constexpr KeyTrapRow arrow(int n, void (*command)(Editor&), KeyAbout about) {
    // Label nullptr marks the row as not an F key. All four arrow rows share the name "arrows" and
    // one KeyAbout, so describedKeys, which keeps one entry per group and name, lists them once.
    return {R::Trap, n, nullptr, nullptr, 0, 0, "arrows", command, about};
}
// A trap key 15..25, defined by its shift state and scan code.
constexpr KeyTrapRow user(int n, uint8_t shift, uint8_t scan, const char* name,
                          void (*command)(Editor&), KeyAbout about) {
    // `shift` and `scan` define which key fires the trap. For example, user(15, CtrlShift, 17,
    // "Ctrl+W", ...) makes trap 15 fire on scan code 17 with the Ctrl shift state.
    return {R::Trap, n, nullptr, nullptr, shift, scan, name, command, about};
}
// A key the mode's loop polls.
constexpr KeyTrapRow polled(R route, uint8_t code, const char* name, void (*command)(Editor&),
                            KeyAbout about) {
    // Polled rows have no trap (0). The code goes into `scan`, the field polledRow compares
    // against the polled key's last byte.
    return {route, 0, nullptr, nullptr, 0, code, name, command, about};
}

// The descriptions the editor and the line draw mode share.
constexpr KeyAbout kArrows = listed(G::Moving, "move the cursor (wrapping round the edges)");
// These are shared so that the editor's row and the line draw row for one key carry the same group
// and name. The listings then show the key once, even where the two modes reach it by different
// routes (Insert is polled in the editor but is trap 15 in line draw).
constexpr KeyAbout kEraseUp = listed(G::Editing, "erase the cell above and move up");
constexpr KeyAbout kEraseDown = listed(G::Editing, "erase the cell below and move down");
constexpr KeyAbout kEraseLeft = listed(G::Editing, "erase the cell to the left and move left");
constexpr KeyAbout kEraseRight = listed(G::Editing, "erase the cell to the right and move right");
constexpr KeyAbout kHome = listed(G::Boxes, "mark a corner of a single-line box");
constexpr KeyAbout kCtrlHome = listed(G::Boxes, "mark a corner of a double-line box");
constexpr KeyAbout kAltHome = listed(G::Boxes, "mark a corner of a box in the special style (F3 F2)");
constexpr KeyAbout kPageDown = listed(G::Boxes, "draw the box from the marked corner to the cursor");
constexpr KeyAbout kInsert = listed(G::Editing, "open a blank at the cursor, shifting the row right");
constexpr KeyAbout kDelete = listed(G::Editing, "remove the character at the cursor, shifting the row left");
constexpr KeyAbout kRuler = listed(G::Editing, "show a ruler over the cursor row (F7 removes it)");
// Added, not listed: no help page names the undo and redo keys, so they appear on the keys page.
constexpr KeyAbout kUndo = added(G::UndoSaving, "undo the last change to the design");
// Alt+Backspace has its own description so the listings can tell it apart from Alt+Z while both
// call Undo.
constexpr KeyAbout kUndoToo = added(G::UndoSaving, "undo, like Alt+Z");
constexpr KeyAbout kRedo = added(G::UndoSaving, "redo the last change undone");
// Added: no help page names Alt+J, so it appears on the keys page. Its row is in both the editor's
// table and the line draw table, with the same description.
constexpr KeyAbout kJoin = added(G::Blocks,
    "join the lines around the cursor with the right junction; with a block marked, "
    "repair every line character of the block");
// Backspace arrives as character 8 and runs the same EraseLeft as the Ctrl+A trap.
constexpr KeyAbout kBackspace = listed(G::Editing, "erase the cell to the left, like Ctrl+A");
// Group LineDraw, unlike kArrows' Moving, so the drawing arrows get their own entry under the line
// draw heading.
constexpr KeyAbout kDrawArrows = listed(G::LineDraw, "with the pen down (F3), draw a line, turning corners");
// The Alt+H key itself is added, so the keys page names itself.
constexpr KeyAbout kKeysPage = added(G::Help, "this list of the keys the F1 page does not show");

// Trap numbers 1..25 each appear once, in order, followed by the polled rows. The Extended codes
// come from ext:: or the kAlt constants above; the Character codes are 13, 8, 9 and 34. The quote
// row has a null command: polledRow still finds it, so a typed quote is taken and dropped instead
// of reaching the design.
constexpr KeyTrapRow kMainEditor[] = {
    fkey(1, "Help", "F1", [](Editor& e) { e.ShowMainHelp(); }, listed(G::FunctionKeys, "help page")),
    fkey(2, "File", "F2", [](Editor& e) { e.OpenFileMenu(); }, listed(G::FunctionKeys, "file menu: save, load, directory")),
    fkey(3, "Char", "F3", [](Editor& e) { e.OpenCharacterMenu(); }, listed(G::FunctionKeys, "character menu: special box, keyboard map")),
    fkey(4, "Prog", "F4", [](Editor& e) { e.WriteProgramCode(); }, listed(G::FunctionKeys, "write the design as 24 program lines")),
    fkey(5, "Xing", "F5", [](Editor& e) { e.IntersectionMode(); }, listed(G::FunctionKeys, "junction: then one of the junction keys")),
    fkey(6, "Draw", "F6", [](Editor& e) { e.LineDrawMode(); }, listed(G::FunctionKeys, "line draw mode")),
    fkey(7, "Redraw", "F7", [](Editor& e) { e.RedrawScreen(); }, listed(G::FunctionKeys, "redraw the screen")),
    fkey(
        8, "", "F8", [](Editor& e) { e.ToggleGraphicsKeyboard(); },
        listed(G::FunctionKeys, "text or graphics keyboard (graphics adds 128 to each typed code)"), [](const Editor& e) { return e.graphics ? kGraphicsOnLabel : kGraphicsOffLabel; }),
    fkey(9, "Init", "F9", [](Editor& e) { e.RestartEditor(); }, listed(G::FunctionKeys, "start again with an empty design")),
    fkey(10, "Exit", "F10", [](Editor& e) { e.ExitEditor(); }, listed(G::FunctionKeys, "exit (asks whether the design was saved)")),
    arrow(11, [](Editor& e) { e.CursorUp(); }, kArrows),
    arrow(12, [](Editor& e) { e.CursorLeft(); }, kArrows),
    arrow(13, [](Editor& e) { e.CursorRight(); }, kArrows),
    arrow(14, [](Editor& e) { e.CursorDown(); }, kArrows),
    user(15, CtrlShift, 17, "Ctrl+W", [](Editor& e) { e.EraseUp(); }, kEraseUp),
    user(16, CtrlShift, 44, "Ctrl+Z", [](Editor& e) { e.EraseDown(); }, kEraseDown),
    user(17, CtrlShift, 30, "Ctrl+A", [](Editor& e) { e.EraseLeft(); }, kEraseLeft),
    user(18, CtrlShift, 31, "Ctrl+S", [](Editor& e) { e.EraseRight(); }, kEraseRight),
    user(19, CtrlShift, 71, "Ctrl+Home", [](Editor& e) { e.MarkBoxCorner(2); }, kCtrlHome),
    user(20, AltShift, 71, "Alt+Home", [](Editor& e) { e.MarkBoxCorner(3); }, kAltHome),
    user(21, CtrlShift, 46, "Ctrl+C", [](Editor& e) { e.CenterLine(); }, listed(G::Centring, "centre the cursor row")),
    user(22, AltShift, 46, "Alt+C", [](Editor& e) { e.CenterScreenHorizontally(); }, listed(G::Centring, "centre every row")),
    user(23, AltShift, 83, "Alt+Delete", [](Editor& e) { e.DeleteLine(); }, listed(G::Editing, "delete the cursor row, the rows below move up")),
    user(24, AltShift, 82, "Alt+Insert", [](Editor& e) { e.InsertLine(); }, listed(G::Editing, "insert a blank row at the cursor, the rows below move down")),
    user(25, AltShift, 47, "Alt+V", [](Editor& e) { e.CenterScreenVertically(); }, listed(G::Centring, "centre the design between the top and bottom rows")),
    polled(R::Extended, ext::Ins, "Insert", [](Editor& e) { e.InsertChar(); }, kInsert),
    polled(R::Extended, ext::Del, "Delete", [](Editor& e) { e.DeleteChar(); }, kDelete),
    polled(R::Extended, ext::Home, "Home", [](Editor& e) { e.MarkBoxCorner(1); }, kHome),
    polled(R::Extended, ext::PgDn, "Page Down", [](Editor& e) { e.CompleteBox(); }, kPageDown),
    polled(R::Extended, ext::AltR, "Alt+R", [](Editor& e) { e.ShowRuler(); }, kRuler),
    polled(R::Extended, kAltZ, "Alt+Z", [](Editor& e) { e.Undo(); }, kUndo),
    polled(R::Extended, kAltBackspace, "Alt+Backspace", [](Editor& e) { e.Undo(); }, kUndoToo),
    polled(R::Extended, kAltY, "Alt+Y", [](Editor& e) { e.Redo(); }, kRedo),
    polled(R::Extended, kAltS, "Alt+S", [](Editor& e) { e.SaveToCurrentFile(); }, added(G::UndoSaving, "save to the current file without a prompt (asks for a name when there is none)")),
    polled(R::Extended, kAltB, "Alt+B", [](Editor& e) { e.ToggleBlockMark(); }, added(G::Blocks, "mark a block corner at the cursor (again: remove the mark); the block runs to the cursor")),
    polled(R::Extended, kAltK, "Alt+K", [](Editor& e) { e.CopyBlock(); }, added(G::Blocks, "copy the marked block (also to the terminal's clipboard)")),
    polled(R::Extended, kAltX, "Alt+X", [](Editor& e) { e.CutBlock(); }, added(G::Blocks, "cut the marked block (also to the terminal's clipboard)")),
    polled(R::Extended, kAltP, "Alt+P", [](Editor& e) { e.PasteBlock(); }, added(G::Blocks, "paste the last block copied with its top-left corner at the cursor")),
    polled(R::Extended, kAltF, "Alt+F", [](Editor& e) { e.FillBlock(); }, added(G::Blocks, "then a key: fill the marked block with that key's character")),
    polled(R::Extended, kAltJ, "Alt+J", [](Editor& e) { e.JoinLines(); }, kJoin),
    polled(R::Extended, kAltA, "Alt+A", [](Editor& e) { e.ColourPage(); }, added(G::Colour, "the colour page: choose the colour that typing and drawing write in")),
    polled(R::Extended, kAltE, "Alt+E", [](Editor& e) { e.TakeColourUnderCursor(); }, added(G::Colour, "take the colour of the cell under the cursor")),
    polled(R::Extended, kAltL, "Alt+L", [](Editor& e) { e.LayColour(); }, added(G::Colour, "lay the colour on the cell under the cursor, or on every cell of the marked block")),
    polled(R::Extended, kAltH, "Alt+H", [](Editor& e) { e.ShowKeysPage(); }, kKeysPage),
    polled(R::Character, 13, "Enter", [](Editor& e) { e.NewLine(); }, added(G::Moving, "move to the start of the next row")),
    polled(R::Character, 8, "Backspace", [](Editor& e) { e.EraseLeft(); }, kBackspace),
    polled(R::Character, 9, "Tab", [](Editor& e) { e.TabForward(); }, added(G::Moving, "move eight cells right, blanking the cells it passes")),
    polled(R::Character, 34, "\"", nullptr,  // the double quote is never typed
           added(G::Moving, "the double quote is not typed: the design cannot hold it")),
};

// F6..F9 have no rows here, and the arrows come from the two pen tables instead. Insert, Delete,
// Home and Page Down are traps 15..18 with NoShift rather than polled keys. The Ctrl and Alt keys
// sit on other trap numbers than in the editor (Ctrl+W is 21 here, 15 there), so installing this
// table redefines traps 15..25.
constexpr KeyTrapRow kLineDraw[] = {
    fkey(1, "Help", "F1", [](Editor& e) { e.LineDrawHelp(); }, listed(G::LineDraw, "F1: the line draw help page")),
    fkey(
        2, "", "F2", [](Editor& e) { e.ToggleLineStyle(); },
        listed(G::LineDraw, "F2: single or double lines"), [](const Editor& e) { return e.lineDraw.styleLabel(); }),
    fkey(
        3, "", "F3", [](Editor& e) { e.TogglePen(); },
        listed(G::LineDraw, "F3: pen down (the arrows draw) or up (they move)"), [](const Editor& e) { return e.lineDraw.penLabel(); }),
    fkey(4, "Redraw", "F4", [](Editor& e) { e.RedrawScreen(); }, listed(G::LineDraw, "F4: redraw the screen")),
    fkey(5, "Xing", "F5", [](Editor& e) { e.IntersectionMode(); }, listed(G::LineDraw, "F5: junction, as in the editor")),
    fkey(10, "Main", "F10", [](Editor& e) { e.LeaveLineDraw(); }, listed(G::LineDraw, "F10: back to the editor")),
    user(15, NoShift, 82, "Insert", [](Editor& e) { e.InsertChar(); }, kInsert),
    user(16, NoShift, 83, "Delete", [](Editor& e) { e.DeleteChar(); }, kDelete),
    user(17, NoShift, 71, "Home", [](Editor& e) { e.MarkBoxCorner(1); }, kHome),
    user(18, NoShift, 81, "Page Down", [](Editor& e) { e.CompleteBox(); }, kPageDown),
    user(19, CtrlShift, 71, "Ctrl+Home", [](Editor& e) { e.MarkBoxCorner(2); }, kCtrlHome),
    user(20, AltShift, 71, "Alt+Home", [](Editor& e) { e.MarkBoxCorner(3); }, kAltHome),
    user(21, CtrlShift, 17, "Ctrl+W", [](Editor& e) { e.EraseUp(); }, kEraseUp),
    user(22, CtrlShift, 44, "Ctrl+Z", [](Editor& e) { e.EraseDown(); }, kEraseDown),
    user(23, CtrlShift, 30, "Ctrl+A", [](Editor& e) { e.EraseLeft(); }, kEraseLeft),
    user(24, CtrlShift, 31, "Ctrl+S", [](Editor& e) { e.EraseRight(); }, kEraseRight),
    user(25, AltShift, 19, "Alt+R", [](Editor& e) { e.ShowRuler(); }, kRuler),
    polled(R::Extended, kAltZ, "Alt+Z", [](Editor& e) { e.Undo(); }, kUndo),
    polled(R::Extended, kAltBackspace, "Alt+Backspace", [](Editor& e) { e.Undo(); }, kUndoToo),
    polled(R::Extended, kAltY, "Alt+Y", [](Editor& e) { e.Redo(); }, kRedo),
    polled(R::Extended, kAltJ, "Alt+J", [](Editor& e) { e.JoinLines(); }, kJoin),
};

// Same trap numbers 11..14 as kLineDrawPenDown, so enabling either table switches on the same
// traps. Binding one or the other only swaps the handlers.
constexpr KeyTrapRow kLineDrawPenUp[] = {
    arrow(11, [](Editor& e) { e.CursorUp(); }, kArrows),
    arrow(12, [](Editor& e) { e.CursorLeft(); }, kArrows),
    arrow(13, [](Editor& e) { e.CursorRight(); }, kArrows),
    arrow(14, [](Editor& e) { e.CursorDown(); }, kArrows),
};

// The DrawStep argument follows the trap order 11..14, the same order the pen-up rows move: 1 up,
// 2 left, 3 right, 4 down.
constexpr KeyTrapRow kLineDrawPenDown[] = {
    arrow(11, [](Editor& e) { e.DrawStep(1); }, kDrawArrows),
    arrow(12, [](Editor& e) { e.DrawStep(2); }, kDrawArrows),
    arrow(13, [](Editor& e) { e.DrawStep(3); }, kDrawArrows),
    arrow(14, [](Editor& e) { e.DrawStep(4); }, kDrawArrows),
};

// Only F1..F4 and F10: enableTraps switches on no other trap for this menu.
constexpr KeyTrapRow kFileMenu[] = {
    fkey(1, "Help", "F1", [](Editor& e) { e.ShowFileHelp(); }, listed(G::FileMenu, "F1: the file help page")),
    fkey(2, "Save", "F2", [](Editor& e) { e.SaveScreenFile(); }, listed(G::FileMenu, "F2: save the design under a name")),
    fkey(3, "Load", "F3", [](Editor& e) { e.LoadScreenFile(); }, listed(G::FileMenu, "F3: load a design by name")),
    fkey(4, "Dir", "F4", [](Editor& e) { e.ShowDirectory(); }, listed(G::FileMenu, "F4: list the current directory")),
    fkey(10, "Main", "F10", [](Editor& e) { e.LeaveFileMenu(); }, listed(G::FileMenu, "F10: back to the editor")),
};

// Only F1..F3 and F10 have rows, so enableTraps switches on no other trap for this menu.
constexpr KeyTrapRow kCharacterMenu[] = {
    fkey(1, "Help", "F1", [](Editor& e) { e.ShowCharacterHelp(); }, listed(G::CharacterMenu, "F1: the character help page")),
    fkey(2, "DefBox", "F2", [](Editor& e) { e.SelectSpecialBox(); }, listed(G::CharacterMenu, "F2: choose the special box style")),
    fkey(3, "KbdMap", "F3", [](Editor& e) { e.ShowKeyboardMap(); }, listed(G::CharacterMenu, "F3: the keyboard map of graphics characters")),
    fkey(10, "Main", "F10", [](Editor& e) { e.LeaveCharacterMenu(); }, listed(G::CharacterMenu, "F10: back to the editor")),
};

// No route or command: these inputs reach the editor by other paths. They exist only so
// describedKeys can list them, as KeyNote rather than KeyTrapRow.
constexpr KeyNote kNotes[] = {
    {"w a s z x", listed(G::Junctions, "after F5: the junction T up, T right, T left, T down, cross")},
    {"W A S Z X", listed(G::Junctions, "after F5: the same junctions in double lines")},
    {"click", added(G::Mouse, "move the cursor to the cell clicked")},
    {"drag", added(G::Mouse, "mark a block from where the button went down to the cursor")},
    {"click on a label", added(G::Mouse, "press that function key (row 25)")},
    {"Alt+1 ... Alt+9", added(G::AltDigits, "act as F1 ... F9, everywhere a function key works")},
    {"Alt+0", added(G::AltDigits, "acts as F10")},
};

}  // namespace

const char* keyGroupName(KeyGroup group) {
    // Indexed by the enum's value, so the entries must follow KeyGroup's order: FunctionKeys (0)
    // gets "Function keys" and AltDigits (14) gets "Alt and a digit". The array size is
    // kKeyGroups.
    static constexpr const char* kNames[kKeyGroups] = {
        "Function keys",         "Moving and typing",     "Boxes",
        "Editing",               "Centring",              "Undo and saving",
        "Blocks",                "Colour",                "Help",
        "Line draw mode (F6)",   "Junctions (F5)",        "File menu (F2)",
        "Character menu (F3)",   "Mouse",                 "Alt and a digit",
    };
    return kNames[static_cast<int>(group)];
}

// The spans here and in the table getters below view static constexpr arrays, so they stay valid
// for the whole run.
std::span<const KeyNote> keyNotes() {
    return kNotes;
}

KeyTrapTable mainEditorKeys() {
    return kMainEditor;
}
KeyTrapTable lineDrawKeys() {
    return kLineDraw;
}
KeyTrapTable lineDrawPenUpKeys() {
    return kLineDrawPenUp;
}
KeyTrapTable lineDrawPenDownKeys() {
    return kLineDrawPenDown;
}
KeyTrapTable fileMenuKeys() {
    return kFileMenu;
}
KeyTrapTable characterMenuKeys() {
    return kCharacterMenu;
}

// Only Trap rows enable anything; polled rows have trap 0 and are skipped. Traps outside the table
// are left as they were, not switched off, which lets line draw enable its table and then the
// arrows' table in two calls.
void enableTraps(Console& con, KeyTrapTable table) {
    for (const KeyTrapRow& row : table) {
        if (row.route == KeyRoute::Trap) con.EnableTrap(row.trap);
    }
}

// A polled key is either one byte (a character) or two bytes, a zero and an extended code. For
// example, {'\0', 48} looks for the Extended row with scan 48 (Alt+B in the editor), and "\r"
// looks for the Character row 13 (Enter). The empty string and anything longer give nullptr, and
// Trap rows never match because the route is compared too.
const KeyTrapRow* polledRow(KeyTrapTable table, const std::string& key) {
    // A lone "\0" has size 1, so it counts as character 0.
    const bool extended = key.size() == 2 && key[0] == '\0';
    if (!extended && key.size() != 1) return nullptr;
    // back() is the code for both shapes: the only byte, or the byte after the zero.
    const auto code = static_cast<uint8_t>(key.back());
    const KeyRoute route = extended ? KeyRoute::Extended : KeyRoute::Character;
    for (const KeyTrapRow& row : table) {
        if (row.route == route && row.scan == code) return &row;
    }
    return nullptr;
}

}  // namespace glyph
