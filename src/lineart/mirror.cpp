#include "lineart/mirror.h"

#include <array>
#include <utility>

#include "lineart/junctions.h"

namespace glyph {

namespace {

// The code pairs that are each other's image, besides the line characters. ← and → are
// left out: → is code 26, which ends a screen file, so a mirrored ← could not be saved.
constexpr std::pair<uint8_t, uint8_t> kMirrorPairs[] = {
    {221, 222},   // ▌ ▐
    {17, 16},     // ◄ ►
    {'/', '\\'},  //
    {'(', ')'},   //
    {'[', ']'},   //
    {'{', '}'},   //
    {'<', '>'},   //
    {174, 175},   // « »
    {243, 242},   // ≤ ≥
    {169, 170},   // ⌐ ¬
};
constexpr std::pair<uint8_t, uint8_t> kFlipPairs[] = {
    {223, 220},   // ▀ ▄
    {30, 31},     // ▲ ▼
    {24, 25},     // ↑ ↓
    {'/', '\\'},  //
    {244, 245},   // ⌠ ⌡
};

using Images = std::array<uint8_t, 256>;

// Every code's image: line characters with the arms `swap` gives, the pairs swapped, the
// rest themselves.
template <typename Swap, size_t N>
Images imagesOf(Swap swap, const std::pair<uint8_t, uint8_t> (&pairs)[N]) {
    Images images;
    for (size_t code = 0; code < images.size(); ++code) images[code] = static_cast<uint8_t>(code);
    for (const LineCharacter& line : kLineCharacters) {
        images[line.code] = characterWith(swap(line.arms)).value_or(line.code);
    }
    for (const auto& [a, b] : pairs) {
        images[a] = b;
        images[b] = a;
    }
    return images;
}

const Images& mirrors() {
    static const Images kImages = imagesOf(
        [](Arms a) {
            std::swap(a.left, a.right);
            return a;
        },
        kMirrorPairs);
    return kImages;
}

const Images& flips() {
    static const Images kImages = imagesOf(
        [](Arms a) {
            std::swap(a.up, a.down);
            return a;
        },
        kFlipPairs);
    return kImages;
}

// Moves the cell at (r1, c1) to (r2, c2) and back, each taking its image.
void swapCells(Design& design, int r1, int c1, int r2, int c2, const Images& images) {
    const uint8_t code1 = design.at(r1, c1), colour1 = design.colour(r1, c1);
    const uint8_t code2 = design.at(r2, c2), colour2 = design.colour(r2, c2);
    design.set(r1, c1, images[code2]);
    design.setColour(r1, c1, colour2);
    design.set(r2, c2, images[code1]);
    design.setColour(r2, c2, colour1);
}

}  // namespace

uint8_t mirroredCode(uint8_t code) {
    return mirrors()[code];
}

uint8_t flippedCode(uint8_t code) {
    return flips()[code];
}

void mirrorBlock(Design& design, const Rect& area) {
    for (int r = area.top; r <= area.bottom; ++r) {
        // The middle cell of an odd width swaps with itself and so only takes its image.
        for (int left = area.left, right = area.right; left <= right; ++left, --right) {
            swapCells(design, r, left, r, right, mirrors());
        }
    }
}

void flipBlock(Design& design, const Rect& area) {
    for (int c = area.left; c <= area.right; ++c) {
        for (int top = area.top, bottom = area.bottom; top <= bottom; ++top, --bottom) {
            swapCells(design, top, c, bottom, c, flips());
        }
    }
}

}  // namespace glyph
