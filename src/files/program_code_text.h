#pragma once
// The 24 program-code lines of a design: what F4 writes to a file and what the command
// line's code export prints in its default form.
#include <array>
#include <optional>
#include <string>

#include "design/design.h"

namespace glyph {

struct ProgramCodeOptions {
    bool numbered = false;  // each line starts with its number and one blank
    float start = 0;        // number of the first line
    float step = 0;         // added, in single precision, for each further line
    std::string begin;      // put at the start of every line (after the number)
    std::string end;        // put at the end of every line
    bool quote = false;     // the row goes out between double quotes
};

// Line k (0-based, without line end) is built from design row k + 1; columns 1 to 79
// are written, column 80 never.
std::array<std::string, 24> programCodeLines(const Design& design,
                                             const ProgramCodeOptions& options);

}  // namespace glyph

namespace glyph {

// Why numbering the 24 lines from `start` by `step` cannot give numbers that the lines
// show as they are: a number beyond single precision ("Inf"), a whole number that seven
// digits cannot show, or (with a step other than 0) a line that shows the same number as
// the line before. Nothing when all 24 show as they are.
std::optional<std::string> numberingProblem(float start, float step);

}  // namespace glyph
