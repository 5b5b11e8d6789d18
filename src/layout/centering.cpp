// Centring the cursor row, every row, and the whole design.
#include "editor/editor.h"

namespace glyph {

void Editor::CenterRowText(int) {}
void Editor::CenterLine() {}
void Editor::CenterScreenHorizontally() {}
void Editor::CenterScreenVertically() {}

}  // namespace glyph
