// The design written out as numbered program source lines.
#include "editor/editor.h"

namespace glyph {

void Editor::WriteProgramCode() {}

}  // namespace glyph
