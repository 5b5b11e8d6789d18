#include "files/program_code_text.h"

#include "files/number_text.h"

namespace glyph {

std::array<std::string, 24> programCodeLines(const Design& design,
                                             const ProgramCodeOptions& options) {
    std::array<std::string, 24> lines;
    float number = options.start;
    for (size_t k = 0; k < 24; ++k) {
        std::string row = design.row(static_cast<int>(k) + 1);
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

}  // namespace glyph
