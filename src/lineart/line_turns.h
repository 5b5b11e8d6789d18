#pragma once
// The line draw pen: which character of a line style a step lays, by the turn it makes.
#include <string>

#include "design/design.h"
#include "design/direction.h"

namespace glyph {

// The character a step in `next` direction lays in the cell it leaves, after a step in
// `previous` direction (0 for none, else a Direction's number): a straight piece, or the
// corner of the turn.
const std::string& turnCharacter(const BoxSet& style, int previous, Direction next);

}  // namespace glyph
