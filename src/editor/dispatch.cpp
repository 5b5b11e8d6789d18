// Putting key tables in force, and the editor's idle loop.
#include "editor/editor.h"
#include "editor/key_table.h"

namespace glyph {

// The soft-key line stays hidden while its labels change. Only Trap rows are installed, and
// labelOf gives a label worked out from the editor's state, such as F8Label.
void Editor::InstallKeys(KeyTrapTable table, bool clearFirst) {
    con.ShowSoftKeys(false);
    if (clearFirst) {
        con.SwitchAllTraps(false);
        for (int k = 1; k <= 10; ++k) con.SetSoftKeyLabel(k, "");
    }
    for (const KeyTrapRow& row : table) {
        if (row.route != KeyRoute::Trap) continue;
        if (row.label)
            con.SetSoftKeyLabel(row.trap, row.labelOf ? row.labelOf(*this) : row.label);
        // Trap numbers from 15 upward are defined from their shift and scan code before they are
        // enabled.
        if (row.trap >= 15) con.DefineTrapKey(row.trap, row.shift, row.scan);
    }
    con.ShowSoftKeys(true);
    enableTraps(con, table);
    BindTrapHandlers(table);
}

void Editor::BindTrapHandlers(KeyTrapTable table) {
    for (const KeyTrapRow& row : table) {
        if (row.route != KeyRoute::Trap) continue;
        auto* command = row.command;
        // A row without a command still gets a handler, which does nothing and skips AfterCommand.
        // The cursor is saved before the command so the undo record begins where it started.
        con.TrapKey(row.trap, [this, command] {
            if (!command) return;
            const Place at{CursorRow, CursorCol};
            command(*this);
            AfterCommand(at);
        });
    }
}

// A row with no command still returns true, so its key is used up.
bool Editor::RunPolledKey(KeyTrapTable table, const std::string& key) {
    const KeyTrapRow* row = polledRow(table, key);
    if (!row) return false;
    if (row->command) {
        const Place at{CursorRow, CursorCol};
        row->command(*this);
        AfterCommand(at);
    }
    return true;
}

void Editor::InstallKeyTable() {
    ReinstallKeyTable = 0;
    InstallKeys(mainEditorKeys(), false);
}

void Editor::ReturnToEditor(bool redraw) {
    if (redraw) RedrawScreen();
    // The key table is not put back here; the idle loop does that on its next empty poll.
    LeaveSubScreen = 1;
    ReinstallKeyTable = 1;
}

void Editor::EditorLoopPass() {
    const std::optional<Key> input = con.PollInput();
    // Clearing this each pass stops a stale 1 from ending the next sub-screen opened by a command.
    LeaveSubScreen = 0;
    if (input && input->isMouse()) {
        const Place at{CursorRow, CursorCol};
        TakeMouse(*input->mouse);
        AfterCommand(at);
        return;
    }
    PendingChar = input ? input->text : std::string();
    if (PendingChar.empty()) {
        if (ReinstallKeyTable == 1) {
            InstallKeyTable();
        } else {
            con.Idle();
        }
        return;
    }
    const std::string key = PendingChar;
    // A two-byte key is an extended key: it runs its table command or is dropped, but it is never
    // typed.
    if (key.size() == 2) {
        // Extended keys that are not in the table are dropped.
        PendingChar.clear();
        RunPolledKey(mainEditorKeys(), key);
        LeaveSubScreen = 0;
        return;
    }
    // A one-byte key that is not in the table is typed, and AfterCommand is told so.
    if (polledRow(mainEditorKeys(), key)) {
        PendingChar.clear();
        RunPolledKey(mainEditorKeys(), key);
    } else {
        const Place at{CursorRow, CursorCol};
        TypeCharacter();
        AfterCommand(at, true);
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
            // The pending character is cleared so that the abandoned key is not placed by a later
            // cursor move.
            PendingChar.clear();
        }
    }
}

}  // namespace glyph
