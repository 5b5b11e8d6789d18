#pragma once
// The editor's own screen, for a picture of the program at work (make pictures, and the
// test that checks the picture).
#include <string>

#include "console/screen.h"

namespace glyph::picture {

// The screen the editor shows once it has started with `designFile` loaded and passed its
// opening pages: the design in rows 1 to 24 and the soft keys on row 25.
Screen editorScreenShowing(const std::string& designFile);

}  // namespace glyph::picture
