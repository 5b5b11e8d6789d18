#include "bigtext/code_page_forms.h"

#include <algorithm>
#include <array>
#include <utility>

#include "console/cp437.h"

namespace glyph::bigtext {

namespace {

// The characters outside code page 437 that have a form in it, in code point order.
// clang-format off
constexpr std::pair<char32_t, uint8_t> kForms[] = {
    {0x2501, 205},  // ━ heavy horizontal
    {0x2503, 186},  // ┃ heavy vertical
    {0x2504, 196},  // ┄ light triple dash horizontal
    {0x2505, 205},  // ┅ heavy triple dash horizontal
    {0x2506, 179},  // ┆ light triple dash vertical
    {0x2507, 186},  // ┇ heavy triple dash vertical
    {0x2508, 196},  // ┈ light quadruple dash horizontal
    {0x2509, 205},  // ┉ heavy quadruple dash horizontal
    {0x250A, 179},  // ┊ light quadruple dash vertical
    {0x250B, 186},  // ┋ heavy quadruple dash vertical
    {0x250D, 213},  // ┍ down light and right heavy
    {0x250E, 214},  // ┎ down heavy and right light
    {0x250F, 201},  // ┏ heavy down and right
    {0x2511, 184},  // ┑ down light and left heavy
    {0x2512, 183},  // ┒ down heavy and left light
    {0x2513, 187},  // ┓ heavy down and left
    {0x2515, 212},  // ┕ up light and right heavy
    {0x2516, 211},  // ┖ up heavy and right light
    {0x2517, 200},  // ┗ heavy up and right
    {0x2519, 190},  // ┙ up light and left heavy
    {0x251A, 189},  // ┚ up heavy and left light
    {0x251B, 188},  // ┛ heavy up and left
    {0x251D, 198},  // ┝ vertical light and right heavy
    {0x251E, 199},  // ┞ up heavy and right down light
    {0x251F, 199},  // ┟ down heavy and right up light
    {0x2520, 199},  // ┠ vertical heavy and right light
    {0x2521, 204},  // ┡ down light and right up heavy
    {0x2522, 204},  // ┢ up light and right down heavy
    {0x2523, 204},  // ┣ heavy vertical and right
    {0x2525, 181},  // ┥ vertical light and left heavy
    {0x2526, 182},  // ┦ up heavy and left down light
    {0x2527, 182},  // ┧ down heavy and left up light
    {0x2528, 182},  // ┨ vertical heavy and left light
    {0x2529, 185},  // ┩ down light and left up heavy
    {0x252A, 185},  // ┪ up light and left down heavy
    {0x252B, 185},  // ┫ heavy vertical and left
    {0x252D, 209},  // ┭ left heavy and right down light
    {0x252E, 209},  // ┮ right heavy and left down light
    {0x252F, 209},  // ┯ down light and horizontal heavy
    {0x2530, 210},  // ┰ down heavy and horizontal light
    {0x2531, 203},  // ┱ right light and left down heavy
    {0x2532, 203},  // ┲ left light and right down heavy
    {0x2533, 203},  // ┳ heavy down and horizontal
    {0x2535, 207},  // ┵ left heavy and right up light
    {0x2536, 207},  // ┶ right heavy and left up light
    {0x2537, 207},  // ┷ up light and horizontal heavy
    {0x2538, 208},  // ┸ up heavy and horizontal light
    {0x2539, 202},  // ┹ right light and left up heavy
    {0x253A, 202},  // ┺ left light and right up heavy
    {0x253B, 202},  // ┻ heavy up and horizontal
    {0x253D, 216},  // ┽ left heavy and right vertical light
    {0x253E, 216},  // ┾ right heavy and left vertical light
    {0x253F, 216},  // ┿ vertical light and horizontal heavy
    {0x2540, 215},  // ╀ up heavy and down horizontal light
    {0x2541, 215},  // ╁ down heavy and up horizontal light
    {0x2542, 215},  // ╂ vertical heavy and horizontal light
    {0x2543, 206},  // ╃ left up heavy and right down light
    {0x2544, 206},  // ╄ right up heavy and left down light
    {0x2545, 206},  // ╅ left down heavy and right up light
    {0x2546, 206},  // ╆ right down heavy and left up light
    {0x2547, 206},  // ╇ down light and up horizontal heavy
    {0x2548, 206},  // ╈ up light and down horizontal heavy
    {0x2549, 206},  // ╉ right light and left vertical heavy
    {0x254A, 206},  // ╊ left light and right vertical heavy
    {0x254B, 206},  // ╋ heavy vertical and horizontal
    {0x254C, 196},  // ╌ light double dash horizontal
    {0x254D, 205},  // ╍ heavy double dash horizontal
    {0x254E, 179},  // ╎ light double dash vertical
    {0x254F, 186},  // ╏ heavy double dash vertical
    {0x256D, 218},  // ╭ light arc down and right
    {0x256E, 191},  // ╮ light arc down and left
    {0x256F, 217},  // ╯ light arc up and left
    {0x2570, 192},  // ╰ light arc up and right
    {0x2571, '/'},  // ╱ light diagonal upper right to lower left
    {0x2572, '\\'},  // ╲ light diagonal upper left to lower right
    {0x2573, 'X'},  // ╳ light diagonal cross
    {0x2574, 196},  // ╴ light left
    {0x2575, 179},  // ╵ light up
    {0x2576, 196},  // ╶ light right
    {0x2577, 179},  // ╷ light down
    {0x2578, 205},  // ╸ heavy left
    {0x2579, 186},  // ╹ heavy up
    {0x257A, 205},  // ╺ heavy right
    {0x257B, 186},  // ╻ heavy down
    {0x257C, 205},  // ╼ light left and heavy right
    {0x257D, 186},  // ╽ light up and heavy down
    {0x257E, 205},  // ╾ heavy left and light right
    {0x257F, 186},  // ╿ heavy up and light down
    {0x2581, 220},  // ▁ lower one eighth block
    {0x2582, 220},  // ▂ lower one quarter block
    {0x2583, 220},  // ▃ lower three eighths block
    {0x2585, 220},  // ▅ lower five eighths block
    {0x2586, 219},  // ▆ lower three quarters block
    {0x2587, 219},  // ▇ lower seven eighths block
    {0x2589, 219},  // ▉ left seven eighths block
    {0x258A, 219},  // ▊ left three quarters block
    {0x258B, 221},  // ▋ left five eighths block
    {0x258D, 221},  // ▍ left three eighths block
    {0x258E, 221},  // ▎ left one quarter block
    {0x258F, 221},  // ▏ left one eighth block
    {0x2594, 223},  // ▔ upper one eighth block
    {0x2595, 222},  // ▕ right one eighth block
    {0x2596, 220},  // ▖ quadrant lower left
    {0x2597, 220},  // ▗ quadrant lower right
    {0x2598, 223},  // ▘ quadrant upper left
    {0x2599, 219},  // ▙ quadrant upper left and lower left and lower right
    {0x259A, 177},  // ▚ quadrant upper left and lower right
    {0x259B, 219},  // ▛ quadrant upper left and upper right and lower left
    {0x259C, 219},  // ▜ quadrant upper left and upper right and lower right
    {0x259D, 223},  // ▝ quadrant upper right
    {0x259E, 177},  // ▞ quadrant upper right and lower left
    {0x259F, 219},  // ▟ quadrant upper right and lower left and lower right
};
// clang-format on

// Glyphs of code page 437 that a screen file cannot keep in every cell, and their stand-ins.
constexpr std::pair<uint8_t, uint8_t> kUnstorable[] = {
    {10, 8},    // ◙ inverse white circle: ◘ inverse bullet
    {13, 14},   // ♪ eighth note: ♫ beamed eighth notes
    {26, '>'},  // → rightwards arrow
};

}  // namespace

std::optional<uint8_t> codePageForm(char32_t cp) {
    if (cp < 0x20 || cp == 0x7F) return std::nullopt;
    std::optional<uint8_t> code = cp437::fromUnicode(cp);
    if (!code) {
        auto it = std::lower_bound(std::begin(kForms), std::end(kForms), cp,
                                   [](const auto& form, char32_t c) { return form.first < c; });
        if (it == std::end(kForms) || it->first != cp) return std::nullopt;
        code = it->second;
    }
    for (const auto& [unstorable, standIn] : kUnstorable) {
        if (*code == unstorable) return standIn;
    }
    return code;
}

}  // namespace glyph::bigtext
