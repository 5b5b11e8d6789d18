/*
 * Writes the design as raw character and attribute pairs plus a SAUCE record, and reads such pairs
 * back onto an ArtCanvas, placing them by the width the record gives.
 */
#include "files/binary_text.h"

namespace glyph {

std::string textBufferBytes(const Design& design) {
    std::string pairs;
    pairs.reserve(Design::kRows * Design::kCols * 2);
    for (int r = 1; r <= Design::kRows; ++r) {
        for (int c = 1; c <= Design::kCols; ++c) {
            pairs.push_back(static_cast<char>(design.at(r, c)));
            pairs.push_back(static_cast<char>(design.colour(r, c)));
        }
    }
    return pairs;
}

std::string binaryTextBytes(const Design& design, const SauceText& text) {
    const std::string pairs = textBufferBytes(design);
    Sauce sauce;
    sauce.text = text;
    sauce.dataType = kSauceBinaryText;
    sauce.fileType = Design::kCols / 2;  // the width in pairs of columns
    sauce.flags = design.brightBackgrounds ? kSauceBrightBackgrounds : 0;
    sauce.tInfoS = kSauceFontName;
    return withSauce(pairs, sauce);
}

ArtRead readBinaryText(std::string_view bytes) {
    ArtRead read;
    const SaucedFile file = splitSauce(bytes);
    read.sauce = file.sauce;
    int width = Design::kCols;
    // Width and the bright-background flag come from the record only when it is a binary-text
    // record with a positive width; otherwise 80 columns and no flag.
    if (file.sauce && file.sauce->dataType == kSauceBinaryText && file.sauce->fileType > 0) {
        width = file.sauce->fileType * 2;
        read.brightBackgrounds = (file.sauce->flags & kSauceBrightBackgrounds) != 0;
    }
    // An odd last byte makes no cell. With a record width of 160, pair 499 lands at row 4, column
    // 20, and the extend below makes that row 160 wide.
    const size_t cells = file.content.size() / 2;
    const auto columns = static_cast<size_t>(width);
    for (size_t i = 0; i < cells; ++i) {
        const int row = static_cast<int>(i / columns) + 1;
        const int col = static_cast<int>(i % columns) + 1;
        read.canvas.put(row, col, static_cast<uint8_t>(file.content[2 * i]),
                        static_cast<uint8_t>(file.content[2 * i + 1]));
    }
    // A last row the pairs do not fill is still a row of the file's width.
    if (cells > 0) read.canvas.extend(read.canvas.height(), width);
    return read;
}

}  // namespace glyph
