// Glyphoramascope: a full-screen editor for 80 x 24 text-mode screens.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "console/console.h"
#include "console/terminal_backend.h"
#include "console/visible_text.h"
#include "editor/editor.h"
#include "files/recovery.h"
#include "files/rescue.h"

namespace {

constexpr int kExitHangUp = 1;
constexpr int kExitInternal = 70;

// Saves the design to a rescue file, gives the terminal back and says in one line what
// happened and where the design went (its path, named by anyone, shown with its control
// characters made visible).
// Returns true when nothing of the design is left unsaved (it was written, or blank).
bool rescue(const glyph::Editor& editor, glyph::TerminalBackend& terminal,
            const std::string& reason) {
    const std::string why = glyph::visibleText(reason);
    std::optional<std::string> path;
    try {
        path = glyph::writeRescueFile(editor.doc.ScreenLines);
    } catch (...) {
    }
    terminal.restore();
    if (path) {
        char full[PATH_MAX];
        if (::realpath(path->c_str(), full)) *path = full;
        std::fprintf(stderr, "glyphoramascope: %s; design saved to %s\n", why.c_str(),
                     glyph::visibleText(*path).c_str());
        return true;
    }
    if (editor.doc.ScreenLines.blank()) {
        std::fprintf(stderr, "glyphoramascope: %s; the design was blank\n", why.c_str());
        return true;
    }
    std::fprintf(stderr, "glyphoramascope: %s; the design could not be saved\n", why.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace glyph;
    // Every mode but the editor runs here, before the terminal is touched.
    cli::Invocation invocation = cli::runCommandLine(argc, argv, std::cout, std::cerr, std::cin,
                                                     ::isatty(STDOUT_FILENO) == 1);
    if (!invocation.startEditor) return invocation.exitCode;
    // Copies kept by editors that were killed or lost their machine become rescue files
    // here before anything else; the editor names them before its opening pages.
    std::vector<RescuedCopy> recovered;
    try {
        recovered = recoverOrphanCopies(recoveryDir(), ".");
    } catch (...) {
    }
    std::optional<TerminalBackend> terminal;
    try {
        terminal.emplace(invocation.mouse ? MouseReports::On : MouseReports::Off);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "glyphoramascope: %s\n", e.what());
        return kExitHangUp;
    }
    Console console(*terminal);
    Editor editor(console);
    editor.StartupFile = invocation.startupFile;
    if (!terminal->hasColor()) editor.DisplayKind = "MONO";
    for (RescuedCopy& copy : recovered) {
        char full[PATH_MAX];
        if (::realpath(copy.path.c_str(), full)) copy.path = full;
    }
    editor.RecoveredFiles = recovered;
    // While the design differs from its last save, a copy at most a second old is kept
    // where the next editor finds it if this one is killed; it is written after a change,
    // once the display is up to date.
    RecoveryCopy recovery(recoveryDir());
    editor.RecoveryTrouble = [&recovery] {
        const CopyTrouble trouble = recovery.trouble();
        return trouble == CopyTrouble::None ? std::string() : copyTroubleText(trouble);
    };
    terminal->beforeBlock = [&recovery, &editor] {
        recovery.editedAs(editor.doc.CurrentFile);
        recovery.update(editor.doc.ScreenLines, editor.doc.modified());
        recovery.flush();
    };
    int status = 0;
    try {
        editor.Run();
        // The user chose to leave a design that was never saved: it is kept all the same,
        // once, where the last line says.
        std::optional<std::string> kept;
        if (editor.doc.modified()) kept = keepDesignLeftAtExit(editor.doc.ScreenLines, recoveryDir());
        recovery.remove();
        terminal->restore();
        if (kept) {
            std::fprintf(stderr, "glyphoramascope: the design was not saved; it is kept in %s\n",
                         visibleText(*kept).c_str());
        }
    } catch (const HangUp& e) {
        if (rescue(editor, *terminal, e.what())) recovery.remove();
        status = kExitHangUp;
    } catch (const std::exception& e) {
        if (rescue(editor, *terminal, std::string("internal error: ") + e.what())) {
            recovery.remove();
        }
        status = kExitInternal;
    } catch (...) {
        if (rescue(editor, *terminal, "internal error")) recovery.remove();
        status = kExitInternal;
    }
    terminal->beforeBlock = nullptr;
    return status;
}
