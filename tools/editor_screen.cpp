#include "editor_screen.h"

#include "console/console.h"
#include "console/virtual_backend.h"
#include "editor/editor.h"

namespace glyph::picture {

Screen editorScreenShowing(const std::string& designFile) {
    VirtualBackend backend;
    Console con(backend);
    Editor editor(con);
    editor.StartupFile = designFile;
    // One key passes each opening page; the run ends when the editor next waits for a key.
    backend.type("  ");
    try {
        editor.Run();
    } catch (const ScriptEnd&) {
    }
    return con.screen();
}

}  // namespace glyph::picture
