#include "bigtext/big_text.h"

#include <algorithm>
#include <string_view>

#include "bigtext/code_page_forms.h"
#include "console/cp437.h"

namespace glyph::bigtext {

namespace {

namespace bits = layout_bits;

bool among(char32_t c, std::u32string_view set) {
    return set.find(c) != std::u32string_view::npos;
}

// One line of big letters being built, letter by letter.
class LineBuilder {
  public:
    LineBuilder(const FigFont& font, size_t maxWidth)
        : font_(font),
          mode_(font.layout()),
          rightToLeft_(font.rightToLeft()),
          hardblank_(font.hardblank()),
          maxWidth_(maxWidth),
          rows_(static_cast<size_t>(font.height())) {}

    // Adds the letter of `c`; false, adding nothing, when the line would grow too wide.
    bool add(char32_t c) {
        const Glyph& glyph = font_.glyph(c);
        previousWidth_ = currentWidth_;
        currentWidth_ = glyph.width;
        const size_t overlap = smushAmount(glyph);
        if (width_ + glyph.width - overlap > maxWidth_) return false;
        for (size_t r = 0; r < rows_.size(); ++r) {
            std::u32string& line = rows_[r];
            std::u32string_view letter = glyph.row(static_cast<int>(r));
            if (rightToLeft_) {
                std::u32string joined(letter);
                for (size_t k = 0; k < overlap; ++k) {
                    const size_t at = glyph.width - overlap + k;
                    // Past the end of the line nothing is left to join: the letter ends.
                    if (k >= line.size()) {
                        joined.resize(at);
                        break;
                    }
                    joined[at] = smushedOrLeft(joined[at], line[k]);
                }
                if (overlap < line.size()) joined.append(line, overlap);
                line = std::move(joined);
            } else {
                // Columns left of the line's start all fall on its first column; those of
                // the first letter, all blank, fall on nothing.
                for (size_t k = 0; k < overlap && !line.empty(); ++k) {
                    const size_t at = width_ + k >= overlap ? width_ + k - overlap : 0;
                    line[at] = smushedOrLeft(line[at], letter[k]);
                }
                line.append(letter.substr(overlap));
            }
        }
        width_ = rows_.empty() ? 0 : rows_[0].size();
        return true;
    }

    // The rows, hardblanks shown as blanks.
    std::vector<std::u32string> rows() const {
        std::vector<std::u32string> out = rows_;
        for (auto& row : out) std::replace(row.begin(), row.end(), hardblank_, U' ');
        return out;
    }

  private:
    // The character two overlapping characters make, or 0 when they cannot overlap.
    char32_t smush(char32_t left, char32_t right) const {
        if (left == ' ') return right;
        if (right == ' ') return left;
        // A letter one column wide or less never overlaps, nor is overlapped.
        if (previousWidth_ < 2 || currentWidth_ < 2) return 0;
        if (!(mode_ & bits::kSmushing)) return 0;
        if ((mode_ & 63) == 0) {
            // Every overlap smushes: visible characters win over hardblanks, and the later
            // letter of the text over the earlier one.
            if (left == hardblank_) return right;
            if (right == hardblank_) return left;
            return rightToLeft_ ? left : right;
        }
        if ((mode_ & bits::kHardblank) && left == hardblank_ && right == hardblank_) return left;
        if (left == hardblank_ || right == hardblank_) return 0;
        if ((mode_ & bits::kEqual) && left == right) return left;
        if (mode_ & bits::kLowline) {
            if (left == '_' && among(right, U"|/\\[]{}()<>")) return right;
            if (right == '_' && among(left, U"|/\\[]{}()<>")) return left;
        }
        if (mode_ & bits::kHierarchy) {
            // Each class gives way to every later one.
            static constexpr std::u32string_view kClasses[] = {U"|",  U"/\\", U"[]",
                                                               U"{}", U"()",  U"<>"};
            for (size_t i = 0; i + 1 < std::size(kClasses); ++i) {
                std::u32string_view later = U"|/\\[]{}()<>";
                later.remove_prefix(1 + 2 * i);
                if (among(left, kClasses[i]) && among(right, later)) return right;
                if (among(right, kClasses[i]) && among(left, later)) return left;
            }
        }
        if (mode_ & bits::kPair) {
            for (std::u32string_view pair : {U"[]", U"{}", U"()"}) {
                if ((left == pair[0] && right == pair[1]) || (left == pair[1] && right == pair[0]))
                    return '|';
            }
        }
        if (mode_ & bits::kBigX) {
            if (left == '/' && right == '\\') return '|';
            if (left == '\\' && right == '/') return 'Y';
            if (left == '>' && right == '<') return 'X';
        }
        return 0;
    }

    // The smushed character, or the left one where none can be made (never reached for
    // the columns smushAmount allows).
    char32_t smushedOrLeft(char32_t left, char32_t right) const {
        char32_t joined = smush(left, right);
        return joined ? joined : left;
    }

    // How many columns the letter can move into the line: in every row, up to where its
    // first visible character meets the line's last one, one more where those two smush.
    // The first letter of a line so loses the blank columns at its left (at its right
    // when the font is written from right to left).
    size_t smushAmount(const Glyph& glyph) const {
        if (!(mode_ & (bits::kSmushing | bits::kFitting))) return 0;
        long most = static_cast<long>(glyph.width);
        for (size_t r = 0; r < rows_.size(); ++r) {
            std::u32string_view line = rows_[r];
            std::u32string_view letter = glyph.row(static_cast<int>(r));
            // `first` holds the earlier character of the pair in the text's direction.
            std::u32string_view before = rightToLeft_ ? letter : line;
            std::u32string_view after = rightToLeft_ ? line : letter;
            long end = static_cast<long>(before.size());
            while (end > 0 && (end == static_cast<long>(before.size()) || before[end] == ' ')) {
                --end;
            }
            const char32_t first = before.empty() ? 0 : before[static_cast<size_t>(end)];
            size_t start = after.find_first_not_of(U' ');
            if (start == std::u32string_view::npos) start = after.size();
            const char32_t second = start < after.size() ? after[start] : 0;
            long amount = static_cast<long>(start) + static_cast<long>(before.size()) - 1 - end;
            if (first == 0 || first == ' ') {
                ++amount;
            } else if (second != 0 && smush(first, second) != 0) {
                ++amount;
            }
            most = std::min(most, amount);
        }
        return static_cast<size_t>(std::max(0L, most));
    }

    const FigFont& font_;
    const int mode_;
    const bool rightToLeft_;
    const char32_t hardblank_;
    const size_t maxWidth_;
    std::vector<std::u32string> rows_;
    size_t width_ = 0;
    size_t previousWidth_ = 0, currentWidth_ = 0;
};

}  // namespace

std::vector<std::u32string> layoutLine(const FigFont& font, std::u32string_view text,
                                       size_t maxWidth) {
    LineBuilder line(font, maxWidth);
    for (char32_t c : text) {
        // Control characters are not drawn.
        if ((c > 0 && c < ' ') || c == 0x7F) continue;
        if (!line.add(c)) break;
    }
    return line.rows();
}

std::vector<std::string> renderText(const FigFont& font, std::string_view text) {
    std::u32string characters;
    for (unsigned char code : text) characters += cp437::toUnicode(code);
    std::vector<std::string> rows;
    for (const std::u32string& line : layoutLine(font, characters)) {
        std::string row;
        row.reserve(line.size());
        // The font was only kept with letters whose every character has a form.
        for (char32_t c : line) row.push_back(static_cast<char>(codePageForm(c).value_or('?')));
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace glyph::bigtext
