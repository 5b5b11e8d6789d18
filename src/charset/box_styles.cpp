#include "charset/box_styles.h"

namespace glyph {

namespace {
struct StyleCodes {
    unsigned char ul, ur, ll, lr, vs, hs;
};
// Codes of UL, UR, LL, LR, VS, HS by choice. Style 1 keeps its sample's look: double
// corners, ║ along the top and bottom and ═ down the sides.
constexpr StyleCodes kStyleCodes[8] = {
    {201, 187, 200, 188, 205, 186}, {213, 184, 212, 190, 179, 205}, {214, 183, 211, 189, 186, 196},
    {219, 219, 219, 219, 219, 219}, {176, 176, 176, 176, 176, 176}, {178, 178, 178, 178, 178, 178},
    {206, 206, 206, 206, 186, 205}, {197, 197, 197, 197, 179, 196},
};
std::string one(unsigned char code) {
    return std::string(1, static_cast<char>(code));
}
}  // namespace

const std::array<BoxSet, 8>& PredefinedBoxStyles() {
    static const std::array<BoxSet, 8> kStyles = [] {
        std::array<BoxSet, 8> s;
        for (size_t i = 0; i < s.size(); ++i) {
            const StyleCodes& c = kStyleCodes[i];
            s[i] = BoxSet{one(c.ul), one(c.ur), one(c.ll), one(c.lr), one(c.vs), one(c.hs)};
        }
        return s;
    }();
    return kStyles;
}

}  // namespace glyph
