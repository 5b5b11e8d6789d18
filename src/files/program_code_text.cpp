/*
 * Builds the 24 program-code lines from the design's rows, and checks ahead of time whether a
 * start and step would give line numbers that show wrongly or repeat. Both functions start at
 * `start` and add `step` in single precision after each line, then show each number with
 * formatNumber. A numbering that numberingProblem accepts is therefore exactly what
 * programCodeLines prints.
 */
#include "files/program_code_text.h"

#include <cmath>
#include <cstdio>

#include "console/answer.h"
#include "files/number_text.h"

namespace glyph {

std::array<std::string, 24> programCodeLines(const Design& design,
                                             const ProgramCodeOptions& options) {
    std::array<std::string, 24> lines;
    float number = options.start;
    for (size_t k = 0; k < 24; ++k) {
        std::string row = design.row(static_cast<int>(k) + 1);
        // resize pads a short row with blanks and cuts a longer one, so every line carries exactly
        // 79 columns between begin and end.
        row.resize(79, ' ');  // columns 1 to 79; column 80 is never written
        std::string& line = lines[k];
        if (options.numbered) line += formatNumber(number) + " ";
        line += options.begin;
        if (options.quote) line += '"';
        line += row;
        if (options.quote) line += '"';
        line += options.end;
        number = number + options.step;  // the sum is taken in single precision
    }
    return lines;
}

std::optional<std::string> numberingProblem(float start, float step) {
    auto shown = [](float number) {
        std::string text = formatNumber(number);
        return text.substr(text.find_first_not_of(' '));
    };
    float number = start;
    std::string previous;
    for (int line = 1; line <= 24; ++line) {
        const std::string where = "line " + std::to_string(line);
        if (!std::isfinite(number)) return where + " would be numbered beyond single precision";
        std::string text = shown(number);
        // Only whole numbers are checked here: when reading the shown text back gives a different
        // number, the message states the exact value, printed with %.0f, next to the shown one.
        if (std::trunc(number) == number && parseNumberAnswer(text) != number) {
            char exact[64];
            std::snprintf(exact, sizeof exact, "%.0f", static_cast<double>(number));
            return where + " would be numbered " + exact + ", shown as " + text;
        }
        // With step 0 every line repeats the same number, which is allowed. Otherwise a repeat
        // means the step is too small to change the seven shown digits; for example, start 1 with
        // step 0.00000001 stays at 1 in single precision.
        if (line > 1 && step != 0 && text == previous) {
            return "lines " + std::to_string(line - 1) + " and " + std::to_string(line) +
                   " would both be numbered " + text;
        }
        previous = text;
        number = number + step;  // as the lines are numbered: in single precision
    }
    return std::nullopt;
}

}  // namespace glyph
