/*
 * Wraps the ncurses terminfo calls: load must run first, since text, flag and number read the
 * description it loads, and apply fills in parameters with tiparm; every string handed back has
 * its padding delays removed.
 */
#include "console/terminfo.h"

#include <curses.h>
#include <term.h>

namespace glyph::terminfo {

namespace {
// Drops the padding delays ("$<5>") that only matter to slow hardware terminals.
std::string withoutPadding(const char* s) {
    std::string out;
    for (const char* p = s; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = p + 2;
            while (*end && *end != '>') ++end;
            // A closed delay is skipped whole, so "a$<5>b" becomes "ab"; an unclosed "$<" is kept
            // as text.
            if (*end == '>') {
                p = end;
                continue;
            }
        }
        out.push_back(*p);
    }
    return out;
}
}  // namespace

bool load(int fd) {
    int err = 0;
    return setupterm(nullptr, fd, &err) == OK;
}

std::string text(const char* name) {
    char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
    return withoutPadding(s);
}

bool flag(const char* name) {
    return tigetflag(name) > 0;
}

int number(const char* name) {
    int n = tigetnum(name);
    return n < 0 ? -1 : n;
}

std::string apply(const std::string& capability, int p1, int p2) {
    if (capability.empty()) return {};
    char* s = tiparm(capability.c_str(), p1, p2);
    return s ? withoutPadding(s) : std::string();
}

}  // namespace glyph::terminfo
