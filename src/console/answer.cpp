/*
 * Turns a typed prompt answer into a text or a float, or into nothing so that the prompt asks
 * again. Both parsers refuse input longer than kMaxAnswer and strip blanks with the trim helpers.
 * The number parser copies the accepted characters into a normalised string that std::strtod can
 * read.
 */
#include "console/answer.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace glyph {

namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimLeft(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}
std::string_view trimRight(std::string_view s, bool tabsToo) {
    while (!s.empty() && (s.back() == ' ' || (tabsToo && s.back() == '\t'))) s.remove_suffix(1);
    return s;
}
}  // namespace

// A quoted item with no closing quote runs to the end of the input, so `"ab, c` gives `ab, c`.
// After a closing quote only blanks and tabs may follow. An unquoted item keeps its trailing tabs.
std::optional<std::string> parseTextAnswer(std::string_view typed) {
    if (typed.size() > kMaxAnswer) return std::nullopt;
    std::string_view s = trimLeft(typed);
    if (!s.empty() && s.front() == '"') {
        size_t close = s.find('"', 1);
        if (close == std::string_view::npos) return std::string(s.substr(1));
        std::string_view rest = trimRight(trimLeft(s.substr(close + 1)), true);
        if (!rest.empty()) return std::nullopt;
        return std::string(s.substr(1, close - 1));
    }
    if (s.find(',') != std::string_view::npos) return std::nullopt;
    return std::string(trimRight(s, false));
}

std::optional<float> parseNumberAnswer(std::string_view typed) {
    if (typed.size() > kMaxAnswer) return std::nullopt;
    std::string_view s = trimRight(trimLeft(typed), true);
    if (s.empty()) return 0.0f;
    std::string text;
    size_t i = 0;
    if (s[i] == '+' || s[i] == '-') text.push_back(s[i++]);
    size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) text.push_back(s[i++]), ++digits;
    if (i < s.size() && s[i] == '.') {
        text.push_back(s[i++]);
        while (i < s.size() && isDigit(s[i])) text.push_back(s[i++]), ++digits;
    }
    // A lone sign or point, such as `-.`, has no digits and is refused.
    if (digits == 0) return std::nullopt;
    // D is rewritten as e because strtod reads only E or e, so `1.5D3` becomes `1.5e3` and gives
    // 1500.
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        text.push_back('e');
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) text.push_back(s[i++]);
        size_t expDigits = 0;
        while (i < s.size() && isDigit(s[i])) text.push_back(s[i++]), ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    double value = std::strtod(text.c_str(), nullptr);
    // Values beyond float range, such as 1e39, are refused rather than turning into infinity on
    // the cast.
    if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) return std::nullopt;
    return static_cast<float>(value);
}

}  // namespace glyph
