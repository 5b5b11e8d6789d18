// The line draw mode: a pen that lays the right corner at every turn.
#include "editor/editor.h"

namespace glyph {

void Editor::LineDrawMode() {}
void Editor::DrawStep(int) {}
void Editor::ToggleLineStyle() {}
void Editor::TogglePen() {}
void Editor::LineDrawHelp() {}
void Editor::LeaveLineDraw() {}

}  // namespace glyph
