// The file menu: save, load, directory listing and its help page.
#include <algorithm>
#include <array>
#include <filesystem>
#include <span>
#include <vector>

#include "console/cp437.h"
#include "editor/editor.h"
#include "editor/pages.h"
#include "files/file_output.h"
#include "files/design_file.h"

namespace glyph {

namespace {

// How long Alt+S shows that the design was saved, and how long a file message stays up.
constexpr int kSavedMessageMs = 700;
constexpr int kFileMessageMs = 4000;
// How long the file name box says why it asks again.
constexpr int kNameRefusedMs = 1500;
constexpr int kMaxFileName = 12;

// The file help page, rows 1 to 23, 79 columns each; column 80 keeps showing the design.
constexpr std::array<std::string_view, 23> kFileHelpPage = {
    "╔════════════════════════════════╗ File Help╔════════════════════════════════╗ ",
    "║       (3) File Load            ╚══════════╝       (2) File Save            ║ ",
    "║       ─────────────        ┌──────────────────┐   ─────────────            ║ ",
    "║ This is where you can load │(4) File Directory│  This is where you can     ║ ",
    "║ a previously created file  └┬────────────────┬┘  Save the Screen Image     ║ ",
    "║ into Glyphoramascope.       │                │   that you have created.    ║ ",
    "╟─────────────────────────────┤ This gives a   ├─────────────────────────────╢ ",
    "║                             │ list of files  │                             ║ ",
    "║   If you enter a file name  │ in the current │     If you press <ENTER>    ║ ",
    "║   longer than 12 characters │ directory.     │     without entering any    ║ ",
    "║   you will be asked to try  └────────────────┘     file name, you will     ║ ",
    "║   again.                                           be returned to the      ║ ",
    "║                                                    main edit screen.       ║ ",
    "╟────────────────────────────────────────────────────────────────────────────╢ ",
    "║                            (10) Return to Main                             ║ ",
    "║                            ───────────────────                             ║ ",
    "║                            Returns you to the                              ║ ",
    "║                            Main Editor Screen.                             ║ ",
    "╟────────────────────────────────────────────────────────────────────────────╢ ",
    "║                            ╓───────────────╖                               ║ ",
    "║  This screen drawn using   ║Glyphoramascope║     free software, MIT licence║ ",
    "║                            ╙───────────────╜                               ║ ",
    "╚════════════════════════════════════════════════════════════════════════════╝ ",
};

// One line per entry of the current directory, sorted by name, between a heading and
// a count; names and sizes as the directory holds them.
std::vector<std::string> directoryLines() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path here = fs::current_path(ec);
    std::vector<std::string> lines = {
        " Directory of " + cp437::fromUtf8(here.string()).substr(0, 66), ""};
    fs::directory_iterator it(".", ec);
    if (ec) {
        lines.push_back(" Cannot list this directory: " + ec.message());
        return lines;
    }
    struct Entry {
        std::string name;
        bool directory;
        uintmax_t size;
    };
    std::vector<Entry> entries;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code entryError;
        Entry e{it->path().filename().string(), it->is_directory(entryError), 0};
        if (!e.directory) {
            e.size = it->file_size(entryError);
            if (entryError) e.size = 0;
        }
        entries.push_back(std::move(e));
        if (ec) break;
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    int files = 0, directories = 0;
    for (const Entry& e : entries) {
        std::string name = cp437::fromUtf8(e.name);
        if (name.size() > 60) name = name.substr(0, 59) + "~";
        name.resize(62, ' ');
        std::string info = e.directory ? "<DIR>" : std::to_string(e.size);
        if (info.size() < 12) info.insert(0, 12 - info.size(), ' ');
        lines.push_back(name + info);
        ++(e.directory ? directories : files);
    }
    lines.push_back("");
    lines.push_back("    " + std::to_string(files) + " file(s)   " + std::to_string(directories) +
                    " directories");
    return lines;
}

// Shows `message` inside the question box with the bell, for `ms` milliseconds.
void showInBox(Console& con, const std::string& message, int ms) {
    con.Locate(kQuestionBoxRow + 1, kQuestionBoxCol + 1, false);
    // Padded to the box, so no tail of a typed name stays behind it.
    con.PrintText(fitWidth(message, kFileBoxInside), true);
    con.Bell();
    con.Pause(ms);
}

}  // namespace

void Editor::OpenFileMenu() {
    while (true) {
        InstallKeys(fileMenuKeys(), true);
        RestartFileMenu = 0;
        // The waiting loop: the menu's keys run their commands between its steps.
        while (true) {
            BindTrapHandlers(fileMenuKeys());
            if (LeaveSubScreen == 1) return;
            if (RestartFileMenu == 1) break;
            // The menu takes no mouse report: none is left for the editor to take after it.
            con.DropMouseReports();
            con.Idle();
        }
    }
}

void Editor::ShowFileHelp() {
    ShowPage({pageRows(kFileHelpPage), false, 24, 24, "<SPACE> to continue ...."});
    con.ShowSoftKeys(true);
    enableTraps(con, fileMenuKeys());
}

std::string Editor::FileNameBox() {
    while (true) {
        drawQuestionBox(con);
        con.Locate(kQuestionBoxRow + 1, kQuestionBoxCol + 1, true, 6, 7);
        std::string name = con.PromptLine("Filename:", kQuestionBoxLastCol);
        if (name.size() <= kMaxFileName) return name;
        showInBox(con, "Name longer than 12 chars", kNameRefusedMs);
    }
}

void Editor::SaveScreenFile() {
    std::string name = FileNameBox();
    if (!name.empty()) {
        con.Locate(22, 31, false);
        con.PrintText("Saving  ", false);
        // A refused save shows its reason and leaves any earlier file as it was.
        if (SaveDesignAs(systemFileName(name))) {
            doc.CurrentFile = systemFileName(name);
            MarkSaved();
        }
    }
    ReturnToEditor();
}

void Editor::LoadScreenFile() {
    std::string name = FileNameBox();
    if (!name.empty()) {
        con.Locate(22, 31, false);
        con.PrintText("Reading ", false);
        LoadDesignFrom(systemFileName(name));
    }
    CursorRow = 1;
    CursorCol = 1;
    ShowChangedCells();
    ReturnToEditor(false);
}

bool Editor::LoadDesignFrom(const std::string& path) {
    // The file is read aside first, so a failed read leaves the design whole.
    const DesignFileRead read = readDesignFile(path);
    if (!read.opened) {
        ShowFileMessage("Non-Existant File");
        return false;
    }
    if (read.failure || !read.load.ok()) {
        std::string text = read.failure ? fileFailureText("Cannot read", *read.failure)
                                        : "Cannot read: not a design";
        ShowFileMessage(text);
        return false;
    }
    const LoadedDesign& loaded = *read.load.loaded;
    doc.ScreenLines = loaded.design;
    doc.Sauce = loaded.sauceText;
    if (loaded.keepAsCurrentFile) {
        doc.CurrentFile = path;
        doc.DiskStamp = fileStamp(path);
        MarkSaved();
    } else {
        // Part of the file was left out: a save over it would lose that part, so the
        // design belongs to no file until it is saved under a name.
        doc.CurrentFile.clear();
        doc.DiskStamp.reset();
        ShowFileMessage(loaded.columnsLeftOut || loaded.rowsLeftOut ? "Top-left 80x24 loaded only"
                                                                    : "Own palette/font left out");
    }
    return true;
}

void Editor::ShowDirectory() {
    con.ShowSoftKeys(false);
    con.ClearScreen();
    // A screenful at a time: rows 1 to 23, and a pause on row 24 while more follow.
    std::vector<std::string> lines = directoryLines();
    size_t shown = 0;
    while (true) {
        for (int r = 1; r <= 23 && shown < lines.size(); ++r, ++shown) {
            con.Locate(r, 1);
            con.PrintText(lines[shown], false, true);  // names show every code as a glyph
        }
        if (shown >= lines.size()) break;
        con.Locate(24, 1);
        con.PrintText("Press any key to continue . . .", false);
        con.WaitKey();
        con.ClearScreen();
    }
    con.Locate(25, 1);
    con.PrintText("Strike a key when ready....", false);
    con.WaitKey();
    RedrawScreen();
    LeaveSubScreen = 0;
    RestartFileMenu = 1;
}

bool Editor::SaveDesignAs(const std::string& systemName) {
    const DesignBytes out = designFileBytes(doc.ScreenLines, systemName, doc.Sauce);
    if (!out.ok()) {
        ShowFileMessage(out.refusal->boxText);
        return false;
    }
    if (systemName == doc.CurrentFile && doc.DiskStamp) {
        // Another program (another editor on the same file) wrote it since it was loaded
        // or saved here: its version is lost unless the user says so.
        const auto onDisk = fileStamp(systemName);
        if (onDisk && *onDisk != *doc.DiskStamp) {
            drawQuestionBox(con);
            con.Locate(kQuestionBoxRow + 1, kQuestionBoxCol + 1, true, 6, 7);
            const std::string answer =
                con.PromptLine("File changed! Save (Y/N):", kQuestionBoxLastCol);
            if (answer != "y" && answer != "Y") return false;
        }
    }
    if (!WriteFileOrReport(systemName, out.bytes)) return false;
    doc.DiskStamp = fileStamp(systemName);
    return true;
}

bool Editor::WriteFileOrReport(const std::string& systemName, std::string_view bytes) {
    const auto failure = writeFileBytes(systemName, bytes);
    if (!failure) return true;
    // The message fills the box, covering the prompt and the typed name.
    ShowFileMessage(fileFailureText("Cannot save", *failure));
    return false;
}

void Editor::ShowFileMessage(const std::string& message) {
    showInBox(con, message, kFileMessageMs);
}

void Editor::SaveToCurrentFile() {
    if (doc.CurrentFile.empty()) {
        SaveScreenFile();
        return;
    }
    drawQuestionBox(con);
    con.Locate(kQuestionBoxRow + 1, kQuestionBoxCol + 1, false);
    con.PrintText("Saving  ", false);
    if (SaveDesignAs(doc.CurrentFile)) {
        MarkSaved();
        // A short confirmation, then the design exactly as it was.
        std::string shown = "Saved " + cp437::fromUtf8(doc.CurrentFile);
        if (shown.size() > kFileBoxInside) {
            shown = "Saved ~" + shown.substr(shown.size() - (kFileBoxInside - 7));
        }
        con.Locate(kQuestionBoxRow + 1, kQuestionBoxCol + 1, false);
        con.PrintText(fitWidth(shown, kFileBoxInside), false);
        con.Pause(kSavedMessageMs);
    }
    RedrawScreen();
}

void Editor::LeaveFileMenu() {
    ReturnToEditor(false);
}

}  // namespace glyph
