// The key tables of the editor, the line draw mode and the two menus.
#include "editor/editor.h"
#include "editor/key_table.h"

namespace glyph {

namespace {

using R = KeyRoute;

// Extended codes of the Alt keys the editor answers beyond the PC editor's own.
constexpr uint8_t kAltB = 48, kAltK = 37, kAltX = 45, kAltP = 25, kAltF = 33, kAltS = 31,
                  kAltZ = 44, kAltY = 21, kAltBackspace = 14, kAltJ = 36;

// A function key with its soft-key label.
constexpr KeyTrapRow fkey(int n, const char* label, const char* name, void (*command)(Editor&),
                          const char* (*state)(const Editor&) = nullptr) {
    return {R::Trap, n, label, state, 0, 0, name, command};
}
// One of the arrow keys, trap keys 11..14.
constexpr KeyTrapRow arrow(int n, const char* name, void (*command)(Editor&)) {
    return {R::Trap, n, nullptr, nullptr, 0, 0, name, command};
}
// A trap key 15..25, defined by its shift state and scan code.
constexpr KeyTrapRow user(int n, uint8_t shift, uint8_t scan, const char* name,
                          void (*command)(Editor&)) {
    return {R::Trap, n, nullptr, nullptr, shift, scan, name, command};
}
// A key the mode's loop polls.
constexpr KeyTrapRow polled(R route, uint8_t code, const char* name, void (*command)(Editor&)) {
    return {route, 0, nullptr, nullptr, 0, code, name, command};
}

constexpr KeyTrapRow kMainEditor[] = {
    fkey(1, "Help", "F1", [](Editor& e) { e.ShowMainHelp(); }),
    fkey(2, "File", "F2", [](Editor& e) { e.OpenFileMenu(); }),
    fkey(3, "Char", "F3", [](Editor& e) { e.OpenCharacterMenu(); }),
    fkey(4, "Prog", "F4", [](Editor& e) { e.WriteProgramCode(); }),
    fkey(5, "Xing", "F5", [](Editor& e) { e.IntersectionMode(); }),
    fkey(6, "Draw", "F6", [](Editor& e) { e.LineDrawMode(); }),
    fkey(7, "Redraw", "F7", [](Editor& e) { e.RedrawScreen(); }),
    fkey(
        8, "", "F8", [](Editor& e) { e.ToggleGraphicsKeyboard(); }, [](const Editor& e) { return e.graphics ? kGraphicsOnLabel : kGraphicsOffLabel; }),
    fkey(9, "Init", "F9", [](Editor& e) { e.RestartEditor(); }),
    fkey(10, "Exit", "F10", [](Editor& e) { e.ExitEditor(); }),
    arrow(11, "arrows", [](Editor& e) { e.CursorUp(); }),
    arrow(12, "arrows", [](Editor& e) { e.CursorLeft(); }),
    arrow(13, "arrows", [](Editor& e) { e.CursorRight(); }),
    arrow(14, "arrows", [](Editor& e) { e.CursorDown(); }),
    user(15, CtrlShift, 17, "Ctrl+W", [](Editor& e) { e.EraseUp(); }),
    user(16, CtrlShift, 44, "Ctrl+Z", [](Editor& e) { e.EraseDown(); }),
    user(17, CtrlShift, 30, "Ctrl+A", [](Editor& e) { e.EraseLeft(); }),
    user(18, CtrlShift, 31, "Ctrl+S", [](Editor& e) { e.EraseRight(); }),
    user(19, CtrlShift, 71, "Ctrl+Home", [](Editor& e) { e.MarkBoxCorner(2); }),
    user(20, AltShift, 71, "Alt+Home", [](Editor& e) { e.MarkBoxCorner(3); }),
    user(21, CtrlShift, 46, "Ctrl+C", [](Editor& e) { e.CenterLine(); }),
    user(22, AltShift, 46, "Alt+C", [](Editor& e) { e.CenterScreenHorizontally(); }),
    user(23, AltShift, 83, "Alt+Delete", [](Editor& e) { e.DeleteLine(); }),
    user(24, AltShift, 82, "Alt+Insert", [](Editor& e) { e.InsertLine(); }),
    user(25, AltShift, 47, "Alt+V", [](Editor& e) { e.CenterScreenVertically(); }),
    polled(R::Extended, ext::Ins, "Insert", [](Editor& e) { e.InsertChar(); }),
    polled(R::Extended, ext::Del, "Delete", [](Editor& e) { e.DeleteChar(); }),
    polled(R::Extended, ext::Home, "Home", [](Editor& e) { e.MarkBoxCorner(1); }),
    polled(R::Extended, ext::PgDn, "Page Down", [](Editor& e) { e.CompleteBox(); }),
    polled(R::Extended, ext::AltR, "Alt+R", [](Editor& e) { e.ShowRuler(); }),
    polled(R::Extended, kAltZ, "Alt+Z", [](Editor& e) { e.Undo(); }),
    polled(R::Extended, kAltBackspace, "Alt+Backspace", [](Editor& e) { e.Undo(); }),
    polled(R::Extended, kAltY, "Alt+Y", [](Editor& e) { e.Redo(); }),
    polled(R::Extended, kAltS, "Alt+S", [](Editor& e) { e.SaveToCurrentFile(); }),
    polled(R::Extended, kAltJ, "Alt+J", [](Editor& e) { e.JoinLines(); }),
    polled(R::Extended, kAltB, "Alt+B", [](Editor& e) { e.ToggleBlockMark(); }),
    polled(R::Extended, kAltK, "Alt+K", [](Editor& e) { e.CopyBlock(); }),
    polled(R::Extended, kAltX, "Alt+X", [](Editor& e) { e.CutBlock(); }),
    polled(R::Extended, kAltP, "Alt+P", [](Editor& e) { e.PasteBlock(); }),
    polled(R::Extended, kAltF, "Alt+F", [](Editor& e) { e.FillBlock(); }),
    polled(R::Character, 13, "Enter", [](Editor& e) { e.NewLine(); }),
    polled(R::Character, 8, "Backspace", [](Editor& e) { e.EraseLeft(); }),
    polled(R::Character, 9, "Tab", [](Editor& e) { e.TabForward(); }),
    polled(R::Character, 34, "\"", nullptr),  // the double quote is never typed
};

constexpr KeyTrapRow kLineDraw[] = {
    fkey(1, "Help", "F1", [](Editor& e) { e.LineDrawHelp(); }),
    fkey(
        2, "", "F2", [](Editor& e) { e.ToggleLineStyle(); }, [](const Editor& e) { return e.lineDraw.styleLabel(); }),
    fkey(
        3, "", "F3", [](Editor& e) { e.TogglePen(); }, [](const Editor& e) { return e.lineDraw.penLabel(); }),
    fkey(4, "Redraw", "F4", [](Editor& e) { e.RedrawScreen(); }),
    fkey(5, "Xing", "F5", [](Editor& e) { e.IntersectionMode(); }),
    fkey(10, "Main", "F10", [](Editor& e) { e.LeaveLineDraw(); }),
    user(15, NoShift, 82, "Insert", [](Editor& e) { e.InsertChar(); }),
    user(16, NoShift, 83, "Delete", [](Editor& e) { e.DeleteChar(); }),
    user(17, NoShift, 71, "Home", [](Editor& e) { e.MarkBoxCorner(1); }),
    user(18, NoShift, 81, "Page Down", [](Editor& e) { e.CompleteBox(); }),
    user(19, CtrlShift, 71, "Ctrl+Home", [](Editor& e) { e.MarkBoxCorner(2); }),
    user(20, AltShift, 71, "Alt+Home", [](Editor& e) { e.MarkBoxCorner(3); }),
    user(21, CtrlShift, 17, "Ctrl+W", [](Editor& e) { e.EraseUp(); }),
    user(22, CtrlShift, 44, "Ctrl+Z", [](Editor& e) { e.EraseDown(); }),
    user(23, CtrlShift, 30, "Ctrl+A", [](Editor& e) { e.EraseLeft(); }),
    user(24, CtrlShift, 31, "Ctrl+S", [](Editor& e) { e.EraseRight(); }),
    user(25, AltShift, 19, "Alt+R", [](Editor& e) { e.ShowRuler(); }),
    polled(R::Extended, kAltZ, "Alt+Z", [](Editor& e) { e.Undo(); }),
    polled(R::Extended, kAltBackspace, "Alt+Backspace", [](Editor& e) { e.Undo(); }),
    polled(R::Extended, kAltY, "Alt+Y", [](Editor& e) { e.Redo(); }),
    polled(R::Extended, kAltJ, "Alt+J", [](Editor& e) { e.JoinLines(); }),
};

constexpr KeyTrapRow kLineDrawPenUp[] = {
    arrow(11, "arrows", [](Editor& e) { e.CursorUp(); }),
    arrow(12, "arrows", [](Editor& e) { e.CursorLeft(); }),
    arrow(13, "arrows", [](Editor& e) { e.CursorRight(); }),
    arrow(14, "arrows", [](Editor& e) { e.CursorDown(); }),
};

constexpr KeyTrapRow kLineDrawPenDown[] = {
    arrow(11, "arrows", [](Editor& e) { e.DrawStep(1); }),
    arrow(12, "arrows", [](Editor& e) { e.DrawStep(2); }),
    arrow(13, "arrows", [](Editor& e) { e.DrawStep(3); }),
    arrow(14, "arrows", [](Editor& e) { e.DrawStep(4); }),
};

constexpr KeyTrapRow kFileMenu[] = {
    fkey(1, "Help", "F1", [](Editor& e) { e.ShowFileHelp(); }),
    fkey(2, "Save", "F2", [](Editor& e) { e.SaveScreenFile(); }),
    fkey(3, "Load", "F3", [](Editor& e) { e.LoadScreenFile(); }),
    fkey(4, "Dir", "F4", [](Editor& e) { e.ShowDirectory(); }),
    fkey(10, "Main", "F10", [](Editor& e) { e.LeaveFileMenu(); }),
};

constexpr KeyTrapRow kCharacterMenu[] = {
    fkey(1, "Help", "F1", [](Editor& e) { e.ShowCharacterHelp(); }),
    fkey(2, "DefBox", "F2", [](Editor& e) { e.SelectSpecialBox(); }),
    fkey(3, "KbdMap", "F3", [](Editor& e) { e.ShowKeyboardMap(); }),
    fkey(10, "Main", "F10", [](Editor& e) { e.LeaveCharacterMenu(); }),
};

}  // namespace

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

void enableTraps(Console& con, KeyTrapTable table) {
    for (const KeyTrapRow& row : table) {
        if (row.route == KeyRoute::Trap) con.EnableTrap(row.trap);
    }
}

const KeyTrapRow* polledRow(KeyTrapTable table, const std::string& key) {
    const bool extended = key.size() == 2 && key[0] == '\0';
    if (!extended && key.size() != 1) return nullptr;
    const auto code = static_cast<uint8_t>(key.back());
    const KeyRoute route = extended ? KeyRoute::Extended : KeyRoute::Character;
    for (const KeyTrapRow& row : table) {
        if (row.route == route && row.scan == code) return &row;
    }
    return nullptr;
}

}  // namespace glyph
