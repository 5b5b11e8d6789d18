// The editor's trap table and its idle loop.
#include "editor/editor.h"

namespace glyph {

namespace {
// Trap keys 15..25 of the editor: shift state and scan code.
struct UserKey {
    uint8_t shift, scan;
};
constexpr UserKey kEditorUserKeys[11] = {
    {CtrlShift, 17},  // 15 Ctrl+W  EraseUp
    {CtrlShift, 44},  // 16 Ctrl+Z  EraseDown
    {CtrlShift, 30},  // 17 Ctrl+A  EraseLeft
    {CtrlShift, 31},  // 18 Ctrl+S  EraseRight
    {CtrlShift, 71},  // 19 Ctrl+Home  double-line box corner
    {AltShift, 71},   // 20 Alt+Home   user-defined box corner
    {CtrlShift, 46},  // 21 Ctrl+C  CenterLine
    {AltShift, 46},   // 22 Alt+C   CenterScreenHorizontally
    {AltShift, 83},   // 23 Alt+Del DeleteLine
    {AltShift, 82},   // 24 Alt+Ins InsertLine
    {AltShift, 47},   // 25 Alt+V   CenterScreenVertically
};
}  // namespace

const char* const Editor::kEditorLabels[10] = {"Help", "File",   "Char", "Prog", "Xing",
                                               "Draw", "Redraw", "",     "Init", "Exit"};

void Editor::InstallKeyTable() {
    con.ShowSoftKeys(false);
    for (int k = 1; k <= 10; ++k) con.SetSoftKeyLabel(k, k == 8 ? F8Label : kEditorLabels[k - 1]);
    for (int n = 15; n <= 25; ++n) {
        const UserKey& u = kEditorUserKeys[n - 15];
        con.DefineTrapKey(n, u.shift, u.scan);
    }
    con.ShowSoftKeys(true);
    ReinstallKeyTable = 0;
    for (int n = 1; n <= 25; ++n) con.EnableTrap(n);
    const Console::Handler handlers[25] = {
        [this] { ShowMainHelp(); },
        [this] { OpenFileMenu(); },
        [this] { OpenCharacterMenu(); },
        [this] { WriteProgramCode(); },
        [this] { IntersectionMode(); },
        [this] { LineDrawMode(); },
        [this] { RedrawScreen(); },
        [this] { ToggleGraphicsKeyboard(); },
        [this] { RestartEditor(); },
        [this] { ExitEditor(); },
        [this] { CursorUp(); },
        [this] { CursorLeft(); },
        [this] { CursorRight(); },
        [this] { CursorDown(); },
        [this] { EraseUp(); },
        [this] { EraseDown(); },
        [this] { EraseLeft(); },
        [this] { EraseRight(); },
        [this] { MarkBoxCorner(2); },
        [this] { MarkBoxCorner(3); },
        [this] { CenterLine(); },
        [this] { CenterScreenHorizontally(); },
        [this] { DeleteLine(); },
        [this] { InsertLine(); },
        [this] { CenterScreenVertically(); },
    };
    for (int n = 1; n <= 25; ++n) con.TrapKey(n, handlers[n - 1]);
}

void Editor::showMenuKeys(std::span<const MenuKey> keys) {
    con.ShowSoftKeys(false);
    for (int k = 1; k <= 10; ++k) con.SetSoftKeyLabel(k, "");
    for (int n = 1; n <= Console::TrapCount; ++n) con.DisableTrap(n);
    for (const MenuKey& key : keys) con.SetSoftKeyLabel(key.n, key.label);
    con.ShowSoftKeys(true);
    for (const MenuKey& key : keys) con.EnableTrap(key.n);
}

void Editor::EditorLoopPass() {
    PendingChar = con.PollKey();
    LeaveSubScreen = 0;
    if (PendingChar.empty()) {
        if (ReinstallKeyTable == 1) {
            InstallKeyTable();
        } else {
            con.Idle();
        }
        return;
    }
    if (PendingChar.size() == 2) {
        auto code = static_cast<uint8_t>(PendingChar[1]);
        PendingChar.clear();
        if (code == ext::Ins) InsertChar();
        LeaveSubScreen = 0;
        if (code == ext::Del) DeleteChar();
        LeaveSubScreen = 0;
        if (code == ext::Home) MarkBoxCorner(1);
        LeaveSubScreen = 0;
        if (code == ext::PgDn) CompleteBox();
        LeaveSubScreen = 0;
        if (code == ext::AltR) ShowRuler();
        return;
    }
    switch (static_cast<uint8_t>(PendingChar[0])) {
        case 13:
            PendingChar.clear();
            NewLine();
            break;
        case 8:
            PendingChar.clear();
            EraseLeft();
            break;
        case 9:
            PendingChar.clear();
            TabForward();
            break;
        case 34: PendingChar.clear(); break;
        default: TypeCharacter();
    }
}

void Editor::EditorLoop() {
    while (true) {
        try {
            EditorLoopPass();
        } catch (const Failure&) {
            // The command and every handler it ran inside are abandoned; what it changed
            // stays changed, and the next key is read.
            con.FileAbandon();
            PendingChar.clear();
        }
    }
}

}  // namespace glyph
