#include "lineart/line_turns.h"

namespace glyph {

namespace {
// By previous direction (none, up, left, right, down) and new direction (up, left, right,
// down).
using Member = std::string BoxSet::*;
constexpr Member kTurns[5][4] = {
    {&BoxSet::VS, &BoxSet::HS, &BoxSet::HS, &BoxSet::VS},  // none
    {&BoxSet::VS, &BoxSet::UR, &BoxSet::UL, &BoxSet::VS},  // after up
    {&BoxSet::LL, &BoxSet::HS, &BoxSet::HS, &BoxSet::UL},  // after left
    {&BoxSet::LR, &BoxSet::HS, &BoxSet::HS, &BoxSet::UR},  // after right
    {&BoxSet::VS, &BoxSet::LR, &BoxSet::LL, &BoxSet::VS},  // after down
};
}  // namespace

const std::string& turnCharacter(const BoxSet& style, int previous, Direction next) {
    if (previous < 0 || previous > 4) previous = 0;
    return style.*kTurns[previous][static_cast<int>(next) - 1];
}

}  // namespace glyph
