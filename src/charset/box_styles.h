#pragma once
// The eight special box styles offered by the special box selection.
#include <array>

#include "design/design.h"

namespace glyph {

// The styles by choice digit: entry 0 is choice "1".
const std::array<BoxSet, 8>& PredefinedBoxStyles();

}  // namespace glyph
