#pragma once
// The terminal's clipboard: design rows as the text a clipboard holds, and the OSC 52
// control string that asks the terminal to put a text there. Pure: no terminal.
#include <string>
#include <string_view>
#include <vector>

namespace glyph {

// Code page 437 rows as clipboard text: each row in UTF-8 (every code as its glyph) with
// its trailing blanks dropped, the rows joined by line feeds, no line feed after the last.
std::string clipboardText(const std::vector<std::string>& rows);

// The base64 encoding of `bytes` (RFC 4648, padded with '=').
std::string base64(std::string_view bytes);

// The control string that sets the terminal's clipboard to `utf8`: ESC ] 52 ; c ; the
// base64 of the text, BEL.
std::string osc52(std::string_view utf8);

}  // namespace glyph
