// Junction characters placed with F5 and the w/a/s/z/x diamond.
#include "editor/editor.h"

namespace glyph {

void Editor::IntersectionMode() {}

}  // namespace glyph
