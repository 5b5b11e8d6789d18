/*
 * Builds and reads the fixed-size SAUCE record that ends a file, and splits a file into its
 * content, any comment block and the record. The fields sit at fixed offsets: a seven-byte id,
 * four blank-padded text fields, little-endian numbers, then a 22-byte text padded with zeros, 128
 * bytes in all. sauceRecord writes the fields in the same order parseSauceRecord reads them.
 * withSauce appends an end-of-file byte and the record, and splitSauce strips both again.
 */
#include "files/sauce.h"

#include <algorithm>

namespace glyph {

namespace {

constexpr std::string_view kId = "SAUCE00";
constexpr std::string_view kCommentId = "COMNT";
constexpr size_t kCommentLine = 64;

// `text` cut or padded with `pad` to `width` bytes.
void appendField(std::string& out, std::string_view text, size_t width, char pad) {
    // A longer text is cut to `width`, and a shorter one is padded; a 5-byte title, for example,
    // gets 30 blanks.
    text = text.substr(0, std::min(text.size(), width));
    out += text;
    out.append(width - text.size(), pad);
}

void appendNumber(std::string& out, uint32_t value, size_t bytes) {
    // Least significant byte first: 0x1234 in 2 bytes gives 0x34 then 0x12, and any higher bytes
    // are dropped.
    for (size_t i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

uint32_t numberAt(std::string_view bytes, size_t offset, size_t size) {
    uint32_t value = 0;
    for (size_t i = 0; i < size; ++i) {
        // The cast through uint8_t keeps bytes above 0x7F from sign-extending into the high bits.
        value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[offset + i])) << (8 * i);
    }
    return value;
}

// A text field without its padding of blanks or zeros.
std::string textAt(std::string_view bytes, size_t offset, size_t size) {
    std::string_view field = bytes.substr(offset, size);
    // Both blanks and NULs are trimmed from the end, since the text fields are padded with one and
    // tInfoS with the other. A field that is all padding gives "".
    auto last = field.find_last_not_of(std::string_view(" \0", 2));
    return std::string(last == std::string_view::npos ? std::string_view{}
                                                      : field.substr(0, last + 1));
}

}  // namespace

std::string sauceRecord(const Sauce& sauce) {
    std::string out(kId);
    appendField(out, sauce.text.title, 35, ' ');
    appendField(out, sauce.text.author, 20, ' ');
    appendField(out, sauce.text.group, 20, ' ');
    appendField(out, sauce.text.date, 8, ' ');
    appendNumber(out, sauce.fileSize, 4);
    appendNumber(out, sauce.dataType, 1);
    appendNumber(out, sauce.fileType, 1);
    for (uint16_t info : {sauce.tInfo1, sauce.tInfo2, sauce.tInfo3, sauce.tInfo4}) {
        appendNumber(out, info, 2);
    }
    appendNumber(out, sauce.comments, 1);
    appendNumber(out, sauce.flags, 1);
    appendField(out, sauce.tInfoS, 22, '\0');
    return out;
}

std::optional<Sauce> parseSauceRecord(std::string_view record) {
    if (record.size() < kSauceBytes) return std::nullopt;
    // Only the last kSauceBytes are examined, so a whole file can be passed in.
    record = record.substr(record.size() - kSauceBytes);
    if (record.substr(0, kId.size()) != kId) return std::nullopt;
    Sauce sauce;
    sauce.text = {textAt(record, 7, 35), textAt(record, 42, 20), textAt(record, 62, 20),
                  textAt(record, 82, 8)};
    sauce.fileSize = numberAt(record, 90, 4);
    sauce.dataType = static_cast<uint8_t>(numberAt(record, 94, 1));
    sauce.fileType = static_cast<uint8_t>(numberAt(record, 95, 1));
    sauce.tInfo1 = static_cast<uint16_t>(numberAt(record, 96, 2));
    sauce.tInfo2 = static_cast<uint16_t>(numberAt(record, 98, 2));
    sauce.tInfo3 = static_cast<uint16_t>(numberAt(record, 100, 2));
    sauce.tInfo4 = static_cast<uint16_t>(numberAt(record, 102, 2));
    sauce.comments = static_cast<uint8_t>(numberAt(record, 104, 1));
    sauce.flags = static_cast<uint8_t>(numberAt(record, 105, 1));
    sauce.tInfoS = textAt(record, 106, 22);
    return sauce;
}

SaucedFile splitSauce(std::string_view file) {
    SaucedFile split{file, parseSauceRecord(file)};
    if (!split.sauce) return split;
    size_t end = file.size() - kSauceBytes;
    // The comment block, when the record announces one and it is really there.
    const size_t block = kCommentId.size() + kCommentLine * split.sauce->comments;
    // The block is cut off only when its id is really found there. Otherwise the comment count is
    // ignored, and the content runs up to the record.
    if (split.sauce->comments > 0 && end >= block &&
        file.substr(end - block, kCommentId.size()) == kCommentId) {
        end -= block;
    }
    // One end-of-file byte, 0x1A, just before the comments or the record is dropped.
    if (end > 0 && file[end - 1] == '\x1a') --end;
    split.content = file.substr(0, end);
    return split;
}

std::string withSauce(std::string_view content, Sauce sauce) {
    // The size is set to the content written, and the comment count to 0, because no comment block
    // goes out.
    sauce.fileSize = static_cast<uint32_t>(content.size());
    sauce.comments = 0;
    std::string out(content);
    out.push_back('\x1a');
    return out + sauceRecord(sauce);
}

}  // namespace glyph
