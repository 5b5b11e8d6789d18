#pragma once
// The terminal's description from the terminfo database, as plain strings and numbers.
// Kept apart because the library's own header defines macros that clash with ordinary
// names.
#include <string>

namespace glyph::terminfo {

// Loads the description of $TERM for the terminal on `fd`. False when there is none.
bool load(int fd);

// A string capability ("" when the terminal has none), a boolean and a number (-1 when
// absent).
std::string text(const char* name);
bool flag(const char* name);
int number(const char* name);

// A string capability with its parameters filled in ("" when the terminal has none).
std::string apply(const std::string& capability, int p1, int p2 = 0);

}  // namespace glyph::terminfo
