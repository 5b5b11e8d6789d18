#pragma once
// The command line: the editor with an optional design to load, or one of the modes that
// render, import or export a design without opening the full-screen interface.
#include <iosfwd>
#include <string>

namespace glyph::cli {

// Exit statuses of the command line.
constexpr int kExitDone = 0;
constexpr int kExitRefused = 1;   // a conversion was refused or the output not written
constexpr int kExitBadUsage = 2;  // a bad command line or an unreadable input file

struct Invocation {
    bool startEditor = false;  // run the full-screen editor
    std::string startupFile;   // the screen file it loads first; empty for none
    bool mouse = true;         // the editor asks the terminal for mouse reports
    int exitCode = kExitDone;  // otherwise: the program ends with this status
};

// Runs every mode that does not need the terminal, writing results to `out` and messages
// to `err` (a design file named "-" is read from `in`). For the editor it only checks that
// the file to load can be read and says to start it. `outputIsTerminal` says that `out`
// goes to a terminal, which is never sent the raw bytes of a design.
Invocation runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                          std::istream& in, bool outputIsTerminal = false);
Invocation runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// The text of --help.
std::string helpText();

}  // namespace glyph::cli
