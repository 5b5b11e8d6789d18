// Boxes between two corners.
#include "editor/editor.h"

namespace glyph {

void Editor::MarkBoxCorner(int) {}
void Editor::CompleteBox() {}
void Editor::DrawBox() {}

}  // namespace glyph
