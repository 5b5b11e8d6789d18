#pragma once
// The SAUCE record that ends most colour art files: 128 bytes after an end-of-file byte
// (1Ah) that name the picture's kind, size, flags and font, and who made it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glyph {

// The data types and file types of the record that this program reads and writes.
constexpr uint8_t kSauceCharacter = 1;   // data type: text with control sequences
constexpr uint8_t kSauceAnsi = 1;        // its file type: ANSI art
constexpr uint8_t kSauceBinaryText = 5;  // data type: character and attribute pairs
constexpr uint8_t kSauceXBin = 6;        // data type: XBin

// The record's size, its end-of-file byte not counted.
constexpr size_t kSauceBytes = 128;
// Flag bit 0: attribute bit 7 selects bright backgrounds instead of blinking.
constexpr uint8_t kSauceBrightBackgrounds = 0x01;

// What the record says about the work, kept when a file is saved again.
struct SauceText {
    std::string title;   // up to 35 bytes
    std::string author;  // up to 20 bytes
    std::string group;   // up to 20 bytes
    std::string date;    // "CCYYMMDD", or empty when not known
    bool operator==(const SauceText&) const = default;
};

struct Sauce {
    SauceText text;
    uint32_t fileSize = 0;  // bytes before the end-of-file byte
    uint8_t dataType = 0;
    uint8_t fileType = 0;
    uint16_t tInfo1 = 0, tInfo2 = 0, tInfo3 = 0, tInfo4 = 0;
    uint8_t comments = 0;  // lines of the comment block before the record
    uint8_t flags = 0;
    std::string tInfoS;  // up to 22 bytes: for text, the font's name
    bool operator==(const Sauce&) const = default;
};

// The 128 bytes of `sauce`: text fields padded with blanks, the font name with zeros.
std::string sauceRecord(const Sauce& sauce);

// The record in the last 128 bytes of `record`, or nothing when they are no SAUCE 00
// record.
std::optional<Sauce> parseSauceRecord(std::string_view record);

// A file split into its content and its record.
struct SaucedFile {
    std::string_view content;  // without the record, its comment block and end-of-file byte
    std::optional<Sauce> sauce;
};

// Finds the record at the end of `file`; without one the whole file is content.
SaucedFile splitSauce(std::string_view file);

// `content`, then the end-of-file byte and the record of `sauce` with its file size set
// (and no comment block).
std::string withSauce(std::string_view content, Sauce sauce);

}  // namespace glyph
