// Glyphoramascope: a full-screen editor for 80 x 24 text-mode screens.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "cli/command_line.h"
#include "console/console.h"
#include "console/terminal_backend.h"
#include "editor/editor.h"
#include "files/rescue.h"

namespace {

constexpr int kExitHangUp = 1;
constexpr int kExitInternal = 70;

// Saves the design to a rescue file, gives the terminal back and says in one line what
// happened and where the design went.
void rescue(const glyph::Editor& editor, glyph::TerminalBackend& terminal, const std::string& why) {
    std::optional<std::string> path;
    try {
        path = glyph::writeRescueFile(editor.ScreenLines);
    } catch (...) {
    }
    terminal.restore();
    if (path) {
        char full[PATH_MAX];
        if (::realpath(path->c_str(), full)) *path = full;
        std::fprintf(stderr, "glyphoramascope: %s; design saved to %s\n", why.c_str(),
                     path->c_str());
    } else if (editor.ScreenLines.blank()) {
        std::fprintf(stderr, "glyphoramascope: %s; the design was blank\n", why.c_str());
    } else {
        std::fprintf(stderr, "glyphoramascope: %s; the design could not be saved\n", why.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    using namespace glyph;
    // Every mode but the editor runs here, before the terminal is touched.
    cli::Invocation invocation = cli::runCommandLine(argc, argv, std::cout, std::cerr);
    if (!invocation.startEditor) return invocation.exitCode;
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
    try {
        editor.Run();
    } catch (const HangUp& e) {
        rescue(editor, *terminal, e.what());
        return kExitHangUp;
    } catch (const std::exception& e) {
        rescue(editor, *terminal, std::string("internal error: ") + e.what());
        return kExitInternal;
    } catch (...) {
        rescue(editor, *terminal, "internal error");
        return kExitInternal;
    }
    terminal->restore();
    return 0;
}
