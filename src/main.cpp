// Glyphoramascope: a full-screen editor for 80 x 24 text-mode screens.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "console/console.h"
#include "editor/editor.h"
#if __has_include("console/terminal_backend.h")
#include "console/terminal_backend.h"

int main() {
    using namespace glyph;
    TerminalBackend terminal;
    Console console(terminal);
    Editor editor(console);
    const char* noColor = std::getenv("NO_COLOR");
    if (!terminal.hasColor() || (noColor && *noColor)) editor.DisplayKind = "MONO";
    try {
        editor.Run();
    } catch (const HangUp&) {
        terminal.restore();
        return 1;
    } catch (const std::exception& e) {
        terminal.restore();
        std::fprintf(stderr, "glyphoramascope: internal error: %s\n", e.what());
        return 70;
    }
    terminal.restore();
    return 0;
}
#else
int main() {
    std::fputs("glyphoramascope: built without a terminal backend\n", stderr);
    return 1;
}
#endif
