// The editor's help page.
#include "editor/editor.h"

namespace glyph {

void Editor::ShowMainHelp() {}

}  // namespace glyph
