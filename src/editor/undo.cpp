// Undo and redo, and the changed-design marker in the terminal's title.
#include <string>
#include <vector>

#include "console/visible_text.h"
#include "editor/editor.h"

namespace glyph {

// The step is recorded before the title is rebuilt, so the title reads a history that already
// includes this command.
void Editor::AfterCommand(Place at, bool typed) {
    doc.record(at, typed);
    ShowBlock();
    ShowTitle();
    TellRecoveryTrouble();
}

void Editor::TellRecoveryTrouble() {
    // The trouble is told at most once; an empty reason leaves the flag unset, so later commands
    // ask again.
    if (recoveryTroubleTold || !RecoveryTrouble) return;
    const std::string why = RecoveryTrouble();
    if (why.empty()) return;
    recoveryTroubleTold = true;
    drawQuestionBox(con);
    con.Locate(kQuestionBoxRow, kQuestionBoxCol + 2, false);
    con.PrintText(" Crash protection is off ", false);
    ShowFileMessage("The state directory: " + why);
    ShowChangedCells();
}

std::string Editor::WaitKeyFor(const char* what, bool trapsOff) {
    // The guard clears waitingFor on any exit, including an exception thrown from a trap key, so
    // the title never keeps a stale "waiting for".
    struct Waiting {
        Editor& ed;
        ~Waiting() { ed.waitingFor = nullptr; }
    } waiting{*this};
    waitingFor = what;
    ShowTitle();
    return trapsOff ? WaitKeyTrapsOff() : con.WaitKey();
}

void Editor::ShowTitle() {
    con.backend().setTitle(TitleText());  // the terminal is written only when it changes
}

void Document::record(Place at, bool typed) {
    FileSide now = fileSide();
    int note = 0;
    // A file change is noted only when the design changed too; notes count up from 1 (the first is
    // 1, the second 2), and 0 means none.
    if (ScreenLines != LastDesign && now != lastFile) {
        note = static_cast<int>(fileChanges.size()) + 1;
        fileChanges[note] = {lastFile, now};
    }
    Changes.record(LastDesign, ScreenLines, at, typed, note);
    LastDesign = ScreenLines;
    lastFile = std::move(now);
}

void Document::restoreFile(int note, bool undone) {
    const auto found = fileChanges.find(note);
    // Note 0, or any number never stored, leaves the file state untouched.
    if (found == fileChanges.end()) return;
    // Undoing restores the side from before the step, redoing the side after it.
    const FileSide& side = undone ? found->second.first : found->second.second;
    CurrentFile = side.name;
    Changes.markSaved(side.saved);
    DiskStamp = side.stamp;
    lastFile = side;
}

void Editor::MarkSaved() {
    doc.markSaved();
}

std::string Editor::TitleText() const {
    // For example: "* art.txt - Glyphoramascope [line draw, pen up, single lines; block marked]".
    std::string title = doc.modified() ? "* " : "";
    if (!doc.CurrentFile.empty()) title += visibleText(doc.CurrentFile) + " - ";
    title += "Glyphoramascope";
    // The mode and whatever waits, where an 80 x 24 window has no soft-key line to show it.
    std::vector<std::string> state;
    if (lineDraw.active) {
        state.push_back(std::string("line draw, pen ") + (lineDraw.penDown ? "down" : "up") +
                        (lineDraw.doubleLines ? ", double lines" : ", single lines"));
    }
    if (graphics) state.push_back("graphics keys");
    if (boxes.BoxStyle != 0) state.push_back("box corner marked");
    if (block.BlockMarked) state.push_back("block marked");
    if (waitingFor) state.push_back(std::string("waiting for ") + waitingFor);
    for (size_t i = 0; i < state.size(); ++i) title += (i == 0 ? " [" : "; ") + state[i];
    if (!state.empty()) title += "]";
    return title;
}

namespace {
// Puts a step of the history in force: its design, the cursor where it was made.
void restore(Editor& ed, const History::Step& step, bool undone) {
    ed.doc.ScreenLines = step.design;
    // Setting LastDesign as well means the next record sees no change caused by the restore
    // itself.
    ed.doc.LastDesign = step.design;
    ed.doc.restoreFile(step.note, undone);
    ed.CursorRow = step.at.row;
    ed.CursorCol = step.at.col;
    ed.ShowChangedCells();
}
}  // namespace

void Editor::Undo() {
    // When there is nothing left to undo, the bell sounds and the design stays as it is.
    if (auto step = doc.Changes.undo(doc.ScreenLines)) {
        restore(*this, *step, true);
    } else {
        con.Bell();
    }
}

void Editor::Redo() {
    if (auto step = doc.Changes.redo(doc.ScreenLines)) {
        restore(*this, *step, false);
    } else {
        con.Bell();
    }
}

}  // namespace glyph
