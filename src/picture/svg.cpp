#include "picture/svg.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include "console/cp437.h"
#include "lineart/junctions.h"

namespace glyph::picture {

namespace {

uint32_t colorKey(Rgb c) {
    return uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
}

// A number of half pixels, not negative, as SVG writes it: "4" or "4.5".
std::string halves(int value) {
    std::string text = std::to_string(value / 2);
    return value % 2 == 0 ? text : text + ".5";
}

// The cells of the picture and the size of each.
struct Grid {
    const std::vector<CellLook>& cells;
    int columns, rows;
    int cellWidth, cellHeight;

    Grid(const std::vector<CellLook>& all, int cols, const PsfFont& font)
        : cells(all),
          columns(cols),
          rows(static_cast<int>(all.size()) / cols),
          cellWidth(font.width() + 1),
          cellHeight(font.height()) {}
    const CellLook& at(int row, int col) const {
        return cells[static_cast<size_t>(row * columns + col)];
    }
    int width() const { return columns * cellWidth; }
    int height() const { return rows * cellHeight; }
};

// A filled rectangle of pixels.
struct Box {
    int x, y, width, height;
};

// The pixels of a cell showing `code` as rectangles, the glyph's rows `rowHeights[r]`
// pixels high each: the runs of every row, each joined with the same run in the row above.
std::vector<Box> glyphBoxes(const PsfFont& font, uint8_t code, const std::vector<int>& rowHeights) {
    std::vector<Box> boxes;
    std::map<std::pair<int, int>, size_t> open;  // runs of the row above: (x, end) -> box
    int top = 0;
    for (int y = 0; y < font.height(); ++y) {
        const int high = rowHeights[static_cast<size_t>(y)];
        std::map<std::pair<int, int>, size_t> next;
        for (int x = 0; x <= font.width();) {
            if (!cellPixel(font, code, x, y)) {
                ++x;
                continue;
            }
            int start = x;
            while (x <= font.width() && cellPixel(font, code, x, y)) ++x;
            auto above = open.find({start, x});
            if (above != open.end()) {
                boxes[above->second].height += high;
                next[above->first] = above->second;
            } else {
                boxes.push_back({start, top, x - start, high});
                next[{start, x}] = boxes.size() - 1;
            }
        }
        open = std::move(next);
        top += high;
    }
    return boxes;
}

// Path data of rectangles, each moved by (dx, dy).
std::string boxPath(const std::vector<Box>& boxes, int dx = 0, int dy = 0) {
    std::string d;
    for (const Box& b : boxes) {
        d += "M" + std::to_string(b.x + dx) + " " + std::to_string(b.y + dy) + "h" +
             std::to_string(b.width) + "v" + std::to_string(b.height) + "h-" +
             std::to_string(b.width) + "z";
    }
    return d;
}

std::string svgStart(int width, int height, int viewWidth, int viewHeight,
                     const std::string& more) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
           "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " +
           std::to_string(viewWidth) + " " + std::to_string(viewHeight) + "\"" + more + ">\n";
}

// The backgrounds of the cells: the most common colour fills the picture, every other
// one is rectangles over runs of cells, a run joined with the same run in the row above.
// Cell row r spans rowTop[r] to rowTop[r + 1].
std::string backgrounds(const Grid& grid, const std::vector<int>& rowTop) {
    std::map<uint32_t, int> counts;
    Rgb common = grid.cells.empty() ? Rgb{} : grid.cells.front().bg;
    for (const CellLook& cell : grid.cells) {
        int count = ++counts[colorKey(cell.bg)];
        if (count > counts[colorKey(common)]) common = cell.bg;
    }
    std::string svg = "<rect width=\"" + std::to_string(grid.width()) + "\" height=\"" +
                      std::to_string(rowTop.back()) + "\" fill=\"" + colorText(common) + "\"/>\n";
    struct Run {
        int from, to;
        Rgb color;
        int top, bottom;
    };
    std::vector<Run> done, open;
    for (int row = 0; row < grid.rows; ++row) {
        std::vector<Run> next;
        for (int col = 0; col < grid.columns;) {
            Rgb color = grid.at(row, col).bg;
            int start = col;
            while (col < grid.columns && grid.at(row, col).bg == color) ++col;
            if (color == common) continue;
            auto above = std::find_if(open.begin(), open.end(), [&](const Run& r) {
                return r.from == start && r.to == col && r.color == color;
            });
            if (above != open.end()) {
                above->bottom = rowTop[static_cast<size_t>(row) + 1];
                next.push_back(*above);
                above->from = -1;  // carried on, not finished
            } else {
                next.push_back({start, col, color, rowTop[static_cast<size_t>(row)],
                                rowTop[static_cast<size_t>(row) + 1]});
            }
        }
        for (const Run& r : open) {
            if (r.from >= 0) done.push_back(r);
        }
        open = std::move(next);
    }
    done.insert(done.end(), open.begin(), open.end());
    std::sort(done.begin(), done.end(),
              [](const Run& a, const Run& b) { return std::pair(a.top, a.from) < std::pair(b.top, b.from); });
    for (const Run& r : done) {
        svg += "<rect x=\"" + std::to_string(r.from * grid.cellWidth) + "\" y=\"" +
               std::to_string(r.top) + "\" width=\"" +
               std::to_string((r.to - r.from) * grid.cellWidth) + "\" height=\"" +
               std::to_string(r.bottom - r.top) + "\" fill=\"" + colorText(r.color) + "\"/>\n";
    }
    return svg;
}

// Appends `text` to `out` with the characters XML gives a meaning escaped.
void appendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out.push_back(c);
        }
    }
}

// Colours in the order they first show, each with what was gathered for it.
class ByColor {
  public:
    std::string& operator[](Rgb color) {
        auto [at, added] = index_.try_emplace(colorKey(color), entries_.size());
        if (added) entries_.push_back({color, {}});
        return entries_[at->second].second;
    }
    const std::vector<std::pair<Rgb, std::string>>& entries() const { return entries_; }

  private:
    std::map<uint32_t, size_t> index_;
    std::vector<std::pair<Rgb, std::string>> entries_;
};

}  // namespace

std::string encodeSvg(const std::vector<CellLook>& cells, int columns, const PsfFont& font,
                      const std::vector<int>& rows, int scale) {
    const Grid grid(cells, columns, font);
    // How many rows of the picture each drawn pixel row becomes, and where each cell row
    // starts.
    std::vector<int> repeats(static_cast<size_t>(grid.height()), rows.empty() ? 1 : 0);
    for (int row : rows) ++repeats[static_cast<size_t>(row)];
    std::vector<int> rowTop = {0};
    // Cell rows whose pixel rows are repeated alike share their glyphs: the variant of each.
    std::map<std::vector<int>, int> variants;
    std::vector<int> variantOf;
    std::vector<std::vector<int>> heightsOf;
    for (int row = 0; row < grid.rows; ++row) {
        auto first = repeats.begin() + row * grid.cellHeight;
        std::vector<int> heights(first, first + grid.cellHeight);
        int height = 0;
        for (int h : heights) height += h;
        rowTop.push_back(rowTop.back() + height);
        auto [at, added] = variants.try_emplace(heights, static_cast<int>(heightsOf.size()));
        if (added) heightsOf.push_back(heights);
        variantOf.push_back(at->second);
    }

    std::string defs;
    std::map<std::pair<uint8_t, int>, bool> drawn;  // (code, variant) -> has pixels
    ByColor uses;
    for (int row = 0; row < grid.rows; ++row) {
        const int variant = variantOf[static_cast<size_t>(row)];
        for (int col = 0; col < columns; ++col) {
            const CellLook& cell = grid.at(row, col);
            if (cell.fg == cell.bg) continue;
            std::string id = "g" + std::to_string(cell.code);
            if (variant > 0) id += "v" + std::to_string(variant);
            auto [known, added] = drawn.try_emplace({cell.code, variant}, false);
            if (added) {
                auto boxes = glyphBoxes(font, cell.code, heightsOf[static_cast<size_t>(variant)]);
                known->second = !boxes.empty();
                if (known->second) defs += "<path id=\"" + id + "\" d=\"" + boxPath(boxes) + "\"/>\n";
            }
            if (!known->second) continue;
            uses[cell.fg] += "<use href=\"#" + id + "\" x=\"" + std::to_string(col * grid.cellWidth) +
                             "\" y=\"" + std::to_string(rowTop[static_cast<size_t>(row)]) + "\"/>\n";
        }
    }

    std::string svg = svgStart(grid.width() * scale, rowTop.back() * scale, grid.width(),
                               rowTop.back(), " shape-rendering=\"crispEdges\"");
    if (!defs.empty()) svg += "<defs>\n" + defs + "</defs>\n";
    svg += backgrounds(grid, rowTop);
    for (const auto& [color, group] : uses.entries()) {
        svg += "<g fill=\"" + colorText(color) + "\">\n" + group + "</g>\n";
    }
    return svg + "</svg>\n";
}

namespace {

bool isShade(uint8_t code) {
    return code >= 176 && code <= 178;
}
bool isBlock(uint8_t code) {
    return (code >= 219 && code <= 223) || code == 254;
}
bool isBlank(uint8_t code) {
    return code == 0 || code == ' ' || code == 255;
}

// The strokes of the line characters, in half pixels, gathered by colour and joined where
// they meet end to end along one line.
class Strokes {
  public:
    explicit Strokes(const Grid& grid)
        : width_(2 * grid.cellWidth),
          height_(2 * grid.cellHeight),
          // The middle of the cell's middle pixel column and row.
          centreX_(2 * (grid.cellWidth / 2) + 1),
          centreY_(2 * (grid.cellHeight / 2) + 1),
          // Double lines lie this far either side of the middle.
          gap_(2 * std::max(1, (grid.cellWidth + 2) / 4)),
          lineWidth_(2 * std::max(1, (grid.cellWidth + 4) / 9)) {}

    // Adds the arms of the line character in cell (row, col).
    void add(int row, int col, const Arms& arms, Rgb color) {
        const int left = col * width_, top = row * height_;
        const Weight up = arms.up, down = arms.down, leftArm = arms.left, rightArm = arms.right;
        // Horizontal arms: towards the left edge (-1) and the right edge (+1).
        for (int side : {-1, 1}) {
            Weight w = side < 0 ? leftArm : rightArm;
            if (w == Weight::None) continue;
            Weight opposite = side < 0 ? rightArm : leftArm;
            for (auto [offset, end] : lineEnds(w, opposite, up, down)) {
                int inner = left + centreX_ + side * (end - lineWidth_ / 2);
                int edge = side < 0 ? left : left + width_;
                horizontal(color, top + centreY_ + offset, std::min(inner, edge), std::max(inner, edge));
            }
        }
        for (int side : {-1, 1}) {
            Weight w = side < 0 ? up : down;
            if (w == Weight::None) continue;
            Weight opposite = side < 0 ? down : up;
            for (auto [offset, end] : lineEnds(w, opposite, leftArm, rightArm)) {
                int inner = top + centreY_ + side * (end - lineWidth_ / 2);
                int edge = side < 0 ? top : top + height_;
                vertical(color, left + centreX_ + offset, std::min(inner, edge), std::max(inner, edge));
            }
        }
    }

    // One <path> of strokes for each colour.
    std::string svg() const {
        std::string out;
        for (const auto& [key, lines] : byColor_) {
            std::string d;
            for (const auto& [at, spans] : lines.horizontal) {
                for (auto [from, to] : joined(spans)) {
                    d += "M" + halves(from) + " " + halves(at) + "H" + halves(to);
                }
            }
            for (const auto& [at, spans] : lines.vertical) {
                for (auto [from, to] : joined(spans)) {
                    d += "M" + halves(at) + " " + halves(from) + "V" + halves(to);
                }
            }
            out += "<path class=\"l\" stroke=\"" + colorText(lines.color) + "\" d=\"" + d + "\"/>\n";
        }
        return out;
    }

    int lineWidth() const { return lineWidth_; }

  private:
    using Spans = std::vector<std::pair<int, int>>;
    struct Lines {
        Rgb color;
        std::map<int, Spans> horizontal, vertical;  // by the line's y or x
    };
    Lines& linesOf(Rgb color) {
        Lines& lines = byColor_[colorKey(color)];
        lines.color = color;
        return lines;
    }

    void horizontal(Rgb color, int y, int from, int to) {
        linesOf(color).horizontal[y].push_back({from, to});
    }
    void vertical(Rgb color, int x, int from, int to) {
        linesOf(color).vertical[x].push_back({from, to});
    }

    // The lines of an arm of weight `w` whose opposite arm on its axis is `opposite` and
    // whose axis is crossed by arms `sideA` (the negative side) and `sideB`: each line's
    // offset from the middle across the axis, and how far short of the middle it ends
    // (negative: past the middle).
    std::vector<std::pair<int, int>> lineEnds(Weight w, Weight opposite, Weight sideA,
                                             Weight sideB) const {
        auto far = [&](Weight crossing) { return crossing == Weight::Double ? gap_ : 0; };
        if (w == Weight::Single) {
            bool doubleCrossing = sideA == Weight::Double || sideB == Weight::Double;
            if (opposite != Weight::None || !doubleCrossing) return {{0, 0}};
            // Against a double line: up to its near line where it goes on both ways, to its
            // far line at a corner.
            bool both = sideA != Weight::None && sideB != Weight::None;
            return {{0, both ? gap_ : -gap_}};
        }
        std::vector<std::pair<int, int>> ends;
        for (auto [offset, own, other] : {std::tuple(-gap_, sideA, sideB), std::tuple(gap_, sideB, sideA)}) {
            if (own != Weight::None) {
                ends.push_back({offset, far(own)});  // meets the crossing arm's near line
            } else if (other != Weight::None) {
                ends.push_back({offset, -far(other)});  // the outside of a corner or a tee
            } else {
                ends.push_back({offset, 0});
            }
        }
        return ends;
    }

    // The spans of one line, those that touch or overlap made one.
    static Spans joined(Spans spans) {
        std::sort(spans.begin(), spans.end());
        Spans out;
        for (auto span : spans) {
            if (!out.empty() && span.first <= out.back().second) {
                out.back().second = std::max(out.back().second, span.second);
            } else {
                out.push_back(span);
            }
        }
        return out;
    }

    int width_, height_, centreX_, centreY_, gap_, lineWidth_;
    std::map<uint32_t, Lines> byColor_;
};

}  // namespace

std::string encodeSvgText(const std::vector<CellLook>& cells, int columns, const PsfFont& font,
                          int shownHeight, int scale) {
    const Grid grid(cells, columns, font);
    const int w = grid.cellWidth, h = grid.cellHeight;
    std::vector<int> rowTop;
    for (int row = 0; row <= grid.rows; ++row) rowTop.push_back(row * h);
    const std::vector<int> plainRows(static_cast<size_t>(h), 1);

    std::string patterns;
    std::map<std::pair<uint8_t, uint32_t>, std::string> patternIds;
    std::map<std::string, std::string> shades;  // the runs filled with each pattern
    ByColor blocks;
    Strokes strokes(grid);
    std::string texts;
    for (int row = 0; row < grid.rows; ++row) {
        const int top = row * h;
        for (int col = 0; col < columns;) {
            const CellLook& cell = grid.at(row, col);
            int start = col++;
            if (isShade(cell.code) || isBlock(cell.code)) {
                while (col < columns && grid.at(row, col).code == cell.code &&
                       grid.at(row, col).fg == cell.fg) {
                    ++col;
                }
                const int count = col - start;
                auto boxes = glyphBoxes(font, cell.code, plainRows);
                if (isShade(cell.code)) {
                    auto [at, added] = patternIds.try_emplace({cell.code, colorKey(cell.fg)},
                                                              "s" + std::to_string(patternIds.size()));
                    if (added) {
                        patterns += "<pattern id=\"" + at->second + "\" width=\"" + std::to_string(w) +
                                    "\" height=\"" + std::to_string(h) +
                                    "\" patternUnits=\"userSpaceOnUse\"><path fill=\"" +
                                    colorText(cell.fg) + "\" d=\"" + boxPath(boxes) + "\"/></pattern>\n";
                    }
                    shades[at->second] += boxPath({{start * w, top, count * w, h}});
                    continue;
                }
                // A part of a block as wide as the cell runs on through the whole run.
                std::string& d = blocks[cell.fg];
                for (Box b : boxes) {
                    if (b.x == 0 && b.width == w) {
                        d += boxPath({{start * w, top + b.y, count * w, b.height}});
                        continue;
                    }
                    for (int c = start; c < col; ++c) d += boxPath({b}, c * w, top);
                }
                continue;
            }
            if (auto arms = armsOf(cell.code)) {
                strokes.add(row, start, *arms, cell.fg);
                continue;
            }
            if (isBlank(cell.code)) continue;
            // A run of text: letters and signs of one colour and the blanks between them.
            int end = col;
            while (col < columns) {
                const CellLook& next = grid.at(row, col);
                if (isBlank(next.code)) {
                    ++col;
                    continue;
                }
                if (isShade(next.code) || isBlock(next.code) || armsOf(next.code) || !(next.fg == cell.fg)) break;
                end = ++col;
            }
            col = end;
            std::string xs, chars;
            for (int c = start; c < end; ++c) {
                if (c > start) xs += " ";
                xs += halves(2 * c * w + w);
                uint8_t code = grid.at(row, c).code;
                std::string utf8;
                cp437::appendUtf8(utf8, isBlank(code) ? U' ' : cp437::toUnicode(code));
                appendEscaped(chars, utf8);
            }
            texts += "<text fill=\"" + colorText(cell.fg) + "\" x=\"" + xs + "\" y=\"" +
                     std::to_string(top + (3 * h) / 4) + "\">" + chars + "</text>\n";
        }
    }

    const int fontSize = std::min(h - 1, (5 * w + 1) / 3);
    std::string more = shownHeight == grid.height() ? "" : " preserveAspectRatio=\"none\"";
    std::string svg = svgStart(grid.width() * scale, shownHeight * scale, grid.width(),
                               grid.height(), more + " xml:space=\"preserve\"");
    svg += "<style>text{font-family:\"DejaVu Sans Mono\",\"Cascadia Mono\",Consolas,Menlo,"
           "\"Liberation Mono\",\"Noto Sans Mono\",\"Courier New\",monospace;font-size:" +
           std::to_string(fontSize) +
           "px;text-anchor:middle;white-space:pre}path.l{fill:none;stroke-width:" +
           halves(strokes.lineWidth()) + "}</style>\n";
    if (!patterns.empty()) svg += "<defs>\n" + patterns + "</defs>\n";
    svg += "<g shape-rendering=\"crispEdges\">\n" + backgrounds(grid, rowTop);
    for (const auto& [id, d] : shades) svg += "<path fill=\"url(#" + id + ")\" d=\"" + d + "\"/>\n";
    for (const auto& [color, d] : blocks.entries()) {
        svg += "<path fill=\"" + colorText(color) + "\" d=\"" + d + "\"/>\n";
    }
    svg += strokes.svg() + "</g>\n" + texts;
    return svg + "</svg>\n";
}

}  // namespace glyph::picture
