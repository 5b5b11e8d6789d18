// Start-up, re-initialisation and exit.
#include "console/cp437.h"
#include "console/visible_text.h"
#include "editor/editor.h"
#include "editor/pages.h"
#include "files/file_output.h"
#include "files/design_file.h"
#include "files/screen_file.h"

namespace glyph {

namespace {

// The title page, rows 1 to 24, each padded to 79 columns when printed.
const char* const kTitlePage[24] = {
    "",
    "",
    "",
    "                        ╔══════════════════════════════╗",
    "                        ║Glyphoramascope - Version 2.11║",
    "                        ╚══════════════════════════════╝",
    "",
    "",
    "",
    "",
    "           `The Quality of a Program is Judged by its Opening Screen'",
    "",
    "                                                        Anonymous",
    "",
    "",
    "",
    "                           ╒════════════════════════╕",
    "                           │     Free software,     │",
    "                           │ under the MIT licence. │",
    "                           │ Press any key to begin │",
    "                           ╘════════════════════════╛",
    "",
    "",
    "",
};

// The notice page: what the program is, its licence, and where problems are reported.
const char* const kNoticePage[23] = {
    "",
    "",
    "",
    "       Glyphoramascope is free software, released under the MIT licence.",
    "",
    "   It lets you design 80 by 24 text-mode screens the way they will appear in",
    "   a program of your own: type text anywhere, draw single, double and custom",
    "   boxes, lay lines with a pen that turns its own corners, centre rows and",
    "   whole designs, and insert or delete characters and rows.",
    "   Designs are kept as plain text files of 24 lines of 80 characters, and can",
    "   be written out as 24 numbered program lines to merge into your own code.",
    "   You may use, copy, change and share it freely; it comes without warranty.",
    "   The keys: F1 shows the help page, Alt+H every key the help page does not.",
    "",
    "       If something does not work as it should, please tell us about it:",
    "",
    "                            ┌──────────────────────┐",
    "                            │ Glyphoramascope's    │",
    "                            │ issue tracker, where │",
    "                            │ its source lives.    │",
    "                            └──────────────────────┘",
    "                                   Thank You,",
    "                                   The Glyphoramascope developers",
};

// `path` as the screen shows a name: control characters made visible, cut from the front
// to `width` columns so that the name itself stays.
std::string shownPath(const std::string& path, size_t width) {
    std::string shown = cp437::fromUtf8(visibleText(path));
    if (shown.size() > width) shown = "..." + shown.substr(shown.size() - (width - 3));
    return shown;
}

// Prints a page line in code page 437, padded with blanks to `width` columns.
void printLine(Console& con, const char* utf8, size_t width, bool lineEnd) {
    std::string line = cp437::fromUtf8(utf8);
    if (line.size() < width) line.resize(width, ' ');
    con.PrintText(line, lineEnd);
}

// Writes the notice page from where the console cursor stands, scrolling as needed.
void printNoticePage(Console& con) {
    if (con.cursorWaiting() || con.screen().cursorCol > 2) con.PrintText("", true);
    for (const char* line : kNoticePage) printLine(con, line, 0, true);
}

}  // namespace

void Editor::Run() {
    if (DisplayKind == "COLOR") {
        con.SetTextMode();
        con.SetColor(3, 0, 12);
    }
    con.ClearScreen();
    if (!RecoveredFiles.empty()) ShowRecoveredFiles();
    for (int r = 0; r < 24; ++r) printLine(con, kTitlePage[r], 79, r < 23);
    con.WaitKey();  // no trap keys yet: any key passes
    printNoticePage(con);
    con.WaitKey();
    RunEditor();
}

void Editor::ShowRecoveredFiles() {
    con.Locate(3, 5);
    con.PrintText("An editor that ended without saving left a design behind: it was killed,", true);
    con.Locate(4, 5);
    con.PrintText("it crashed, or the machine lost power. The design is now in", true);
    int row = 6;
    for (const RescuedCopy& copy : RecoveredFiles) {
        if (row > 18) break;
        con.Locate(row++, 7);
        con.PrintText(shownPath(copy.path, 72), true);
        if (!copy.editedAs.empty()) {
            con.Locate(row++, 9);
            con.PrintText(shownPath("edited as " + copy.editedAs, 70), true);
        }
    }
    con.Locate(row + 1, 5);
    con.PrintText("Press Enter to open it now (Alt+S then saves it where it was edited),", true);
    con.Locate(row + 2, 5);
    con.PrintText("or any other key to go on; glyphoramascope NAME opens it later.", true);
    // No trap keys yet: Enter opens the first design named, any other key goes on.
    if (con.WaitKey() == "\r") RescueToOpen = RecoveredFiles.front();
    con.ClearScreen();
}

void Editor::RunEditor() {
    bool first = true;
    try {
        while (true) {
            try {
                InitEditorState();
                InstallKeyTable();
                if (first && RescueToOpen) {
                    openRescued();
                } else if (first && !StartupFile.empty()) {
                    loadStartupFile();
                }
                NoteFreshStart(first);
                first = false;
                EditorLoop();
            } catch (const Restart&) {
                // F9: start again with an empty design.
            }
        }
    } catch (const ExitProgram&) {
    }
}

// Loads the screen file named when the program was started, as the file menu's load does;
// a file that cannot be read leaves the design empty and says so.
void Editor::loadStartupFile() {
    doc.CurrentFile = StartupFile;
    // A name that does not exist yet starts a new design that Alt+S saves there.
    if (!screenFileMissing(StartupFile)) {
        // Whatever the load has to say shows in the file box.
        drawQuestionBox(con);
        LoadDesignFrom(StartupFile);
    }
    RedrawScreen();
}

// Opens the rescue file chosen on the rescue page as a changed design of the file it was
// edited as, so that Alt+S saves it there.
void Editor::openRescued() {
    drawQuestionBox(con);
    if (LoadDesignFrom(RescueToOpen->path)) {
        doc.CurrentFile = RescueToOpen->editedAs;
        doc.DiskStamp = fileStamp(doc.CurrentFile);
        doc.Sauce = {};
    }
    RedrawScreen();
}

void Editor::NoteFreshStart(bool first) {
    if (first) doc.LastDesign = doc.ScreenLines;
    MarkSaved();
    doc.record({1, 1}, false);
    if (first && RescueToOpen) {
        // A rescued design is changed against its file: what that file holds, if anything.
        const DesignFileRead onDisk = doc.CurrentFile.empty() ? DesignFileRead{}
                                                               : readDesignFile(doc.CurrentFile);
        doc.Changes.markSaved(onDisk.load.ok() ? onDisk.load.loaded->design : Design());
    }
    AfterCommand({1, 1});
}

void Editor::InitEditorState() {
    con.Locate(1, 1, true, 0, 7);
    CursorRow = 1;
    CursorCol = 1;
    LeaveSubScreen = 0;
    ReinstallKeyTable = 0;
    RestartFileMenu = 0;
    RulerLine = "01--|----10---|----20---|----30---|----40---|----50---|----60---|----70---|---79";
    graphics = false;
    CurrentColour = Design::kDefaultColour;
    boxes.BoxStyle = 0;
    block.BlockMarked = false;
    doc.CurrentFile.clear();
    doc.DiskStamp.reset();
    lineDraw.active = false;
    waitingFor = nullptr;
    doc.ScreenLines = Design();
    con.ClearScreen();
}

void Editor::RestartEditor() {
    con.ClearHighlight();
    printNoticePage(con);
    // The trap keys in force keep working while the page waits; an untrapped key ends it.
    con.WaitKey();
    // Never returns: whatever F9 interrupted is abandoned, and RunEditor starts afresh.
    throw Restart{};
}

void Editor::ExitEditor() {
    drawQuestionBox(con);
    con.Locate(22, 31, true, 6, 7);
    std::string answer = con.PromptLine("Have You Saved (Y/N):", kQuestionBoxLastCol);
    if (answer == "y" || answer == "Y") {
        if (DisplayKind == "COLOR") {
            con.SetColor(8, 0, 0);
            con.SetTextMode();
        }
        con.ClearScreen();
        throw ExitProgram{};
    }
    // Any other answer saves instead; the program goes on when the save ends.
    SaveScreenFile();
}

}  // namespace glyph
