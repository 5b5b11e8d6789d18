#include "lineart/junction_keys.h"

namespace glyph {

namespace {
struct JunctionKey {
    std::string_view key;
    char ch;
};
constexpr JunctionKey kJunctionKeys[10] = {
    {"w", '\xC2'}, {"W", '\xCB'},  // open side up: the junction on a top edge
    {"a", '\xC3'}, {"A", '\xCC'},  // on a left edge
    {"s", '\xB4'}, {"S", '\xB9'},  // on a right edge
    {"z", '\xC1'}, {"Z", '\xCA'},  // on a bottom edge
    {"x", '\xC5'}, {"X", '\xCE'},  // the four-way cross
};
}  // namespace

std::optional<char> junctionForKey(std::string_view key) {
    for (const auto& j : kJunctionKeys) {
        if (key == j.key) return j.ch;
    }
    return std::nullopt;
}

}  // namespace glyph
