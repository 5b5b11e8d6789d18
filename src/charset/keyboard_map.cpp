// The map of keys to graphics characters.
#include "editor/editor.h"

namespace glyph {

void Editor::ShowKeyboardMap() {}

}  // namespace glyph
