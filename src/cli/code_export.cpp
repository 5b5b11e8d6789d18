/*
 * Turns a design into program source. Basic is the F4 lines from programCodeLines unchanged; C,
 * Python and JSON get each row as a UTF-8 string literal, either framed by the begin and end texts
 * or gathered into one array, optionally followed by a 24 by 80 array of colour attributes.
 * stringLiteral does the quoting for all three languages, and appendControl writes a control byte
 * in each language's own escape form.
 */
#include "cli/code_export.h"

#include <cstdio>

#include "console/cp437.h"

namespace glyph::cli {

namespace {

void appendControl(std::string& out, CodeLanguage language, unsigned char c) {
    // Room for the longest escape, a backslash, u and four digits, plus the terminator: seven
    // bytes.
    char buf[8];
    switch (language) {
        case CodeLanguage::C:
            // Octal takes at most three digits, so a digit that follows stays a digit
            // (a hex escape would swallow it).
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            break;
        case CodeLanguage::Python: std::snprintf(buf, sizeof buf, "\\x%02x", c); break;
        default: std::snprintf(buf, sizeof buf, "\\u%04x", c); break;
    }
    out += buf;
}

}  // namespace

std::string stringLiteral(CodeLanguage language, std::string_view utf8) {
    std::string out = "\"";
    char previous = 0;
    for (char ch : utf8) {
        auto c = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (ch == '?' && previous == '?' && language == CodeLanguage::C) {
            out += "\\?";  // two question marks may start a trigraph
        } else if (c < 0x20 || c == 0x7F) {
            appendControl(out, language, c);
        } else {
            out += ch;  // UTF-8 goes out as it is: every language here reads UTF-8 source
        }
        previous = ch;
    }
    return out + "\"";
}

std::string programCode(const Design& design, const CodeRequest& request) {
    std::string out;
    if (request.language == CodeLanguage::Basic) {
        // Basic skips the quoting here altogether; each line ends in CR LF.
        for (const auto& line : programCodeLines(design, request.options)) out += line + "\r\n";
        return out;
    }
    const std::vector<std::string> rows = design.rows();
    const auto& opt = request.options;
    if (request.framed) {
        for (const auto& row : rows) {
            // One line per framed row: begin text, literal, end text, with no array around them.
            out +=
                opt.begin + stringLiteral(request.language, rowToUtf8(row, false)) + opt.end + "\n";
        }
        return out;
    }
    const char* head = "";
    const char* indent = "    ";
    const char* tail = "";
    switch (request.language) {
        case CodeLanguage::C:
            head = "static const char *const screen[24] = {\n";
            tail = "};\n";
            break;
        case CodeLanguage::Python:
            head = "screen = [\n";
            tail = "]\n";
            break;
        default:
            head = "[\n";
            indent = "  ";
            tail = "]\n";
            break;
    }
    const bool json = request.language == CodeLanguage::Json;
    // With attributes, JSON wraps the rows in an object, so the rows array moves one level in and
    // is followed by a comma before "attributes".
    if (json && request.attributes) {
        head = "{\n  \"rows\": [\n";
        indent = "    ";
        tail = "  ],\n";
    }
    out += head;
    for (size_t r = 0; r < rows.size(); ++r) {
        bool last = r + 1 == rows.size();
        out += indent + stringLiteral(request.language, rowToUtf8(rows[r], false)) +
               (last && json ? "" : ",") + "\n";
    }
    out += tail;
    if (!request.attributes) return out;
    switch (request.language) {
        case CodeLanguage::C:
            out += "static const unsigned char screen_attributes[24][80] = {\n";
            tail = "};\n";
            break;
        case CodeLanguage::Python:
            out += "screen_attributes = [\n";
            tail = "]\n";
            break;
        default:
            out += "  \"attributes\": [\n";
            tail = "  ]\n}\n";
            break;
    }
    const bool c = request.language == CodeLanguage::C;
    for (int r = 1; r <= Design::kRows; ++r) {
        out += indent;
        out += c ? "{" : "[";
        for (int col = 1; col <= Design::kCols; ++col) {
            if (col > 1) out += ", ";
            // The cell's colour attribute as a decimal number, cells counted from 1.
            out += std::to_string(design.colour(r, col));
        }
        out += c ? "}" : "]";
        // The last attribute row gets no comma in JSON only.
        out += r < Design::kRows || !json ? ",\n" : "\n";
    }
    return out + tail;
}

std::string programCodeForTerminal(const Design& design, const CodeRequest& request) {
    // Only Basic differs: the other languages are UTF-8 already.
    if (request.language != CodeLanguage::Basic) return programCode(design, request);
    std::string out;
    for (const auto& line : programCodeLines(design, request.options)) {
        // cp437::toUtf8 gives every code its character, control codes included, so the terminal
        // receives printable text.
        out += cp437::toUtf8(line) + "\r\n";
    }
    return out;
}

}  // namespace glyph::cli
