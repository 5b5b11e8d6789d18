#pragma once
// The design as program source: the numbered lines that F4 writes, or string literals for
// other languages.
#include <string>
#include <string_view>

#include "cli/design_text.h"
#include "files/program_code_text.h"

namespace glyph::cli {

enum class CodeLanguage { Basic, C, Python, Json };

struct CodeRequest {
    CodeLanguage language = CodeLanguage::Basic;
    // For Basic: numbering, begin and end texts (code page 437) and quoting, as F4 asks.
    // For the other languages the begin and end texts (UTF-8) frame each row's literal;
    // without them the rows come out as one array.
    ProgramCodeOptions options;
    bool framed = false;  // a begin or end text was given
    // Not for Basic nor framed rows: every cell's colour attribute too, beside the rows.
    bool attributes = false;
};

// A string literal of `language` whose value is `utf8` (not for Basic).
std::string stringLiteral(CodeLanguage language, std::string_view utf8);

// The program source for the 24 rows. Basic: exactly the bytes F4 writes, 24 lines each
// ended by CR LF. Others: UTF-8 text, lines ended by a line feed; every row is given with
// all 80 columns. With attributes: C adds an array screen_attributes[24][80] of unsigned
// char, Python a list screen_attributes of 24 lists of 80 numbers, and JSON becomes an
// object {"rows": [...], "attributes": [...]}.
std::string programCode(const Design& design, const CodeRequest& request);

// The same for a terminal: the Basic lines with every code shown as its character in
// UTF-8 (a terminal would take control codes for commands), lines ended by CR LF.
std::string programCodeForTerminal(const Design& design, const CodeRequest& request);

}  // namespace glyph::cli
