/*
 * Collects every described key from the editor's key tables and key notes into one list, then
 * renders it four ways: paged screens of the keys the F1 page leaves out, plain help text,
 * Markdown tables and man page source. describedKeys drops a second entry with the same group and
 * name and stably sorts by group, so each group's keys are contiguous. Every renderer relies on
 * that: it walks the list once and starts a new heading whenever the group differs from the
 * previous key's. keyLines lays each key out in two columns, using wrapped to break its
 * description.
 */
#include "editor/key_listing.h"

#include <algorithm>
#include <sstream>

#include "console/cp437.h"
#include "editor/key_table.h"

namespace glyph {

namespace {

// Rows of the keys page between its heading and its footer.
constexpr size_t kPageBodyRows = 20;
constexpr size_t kPageWidth = 79;

// `text` broken at blanks into lines of at most `width` characters.
std::vector<std::string> wrapped(const std::string& text, size_t width) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    // A word longer than `width` is never split; it takes a line to itself. Example: "a bb ccc" at
    // width 4 gives "a bb" and "ccc", since "a bb" plus a blank plus "ccc" makes 8.
    while (words >> word) {
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// A key and what it does in two columns: the name from `indent`, the text from `column`,
// wrapped within `width`.
std::vector<std::string> keyLines(const KeyDescription& key, size_t indent, size_t column,
                                  size_t width) {
    std::vector<std::string> lines;
    std::string first(indent, ' ');
    first += key.name;
    // The name needs at least one blank before `column`. At indent 3 and column 22, an
    // 18-character name ends at 21 and shares the first line; a 19-character one gets a line of
    // its own, and every part line then starts blank.
    const bool ownLine = first.size() + 1 > column;
    for (const std::string& part : wrapped(key.does, width - column)) {
        std::string line = lines.empty() && !ownLine ? first : std::string();
        line.resize(column, ' ');
        lines.push_back(line + part);
    }
    if (ownLine) lines.insert(lines.begin(), first);
    return lines;
}

// The man(7) text of `text`: a backslash and a leading dot or quote escaped.
std::string manText(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    // Escaping the leading dot or quote keeps the line from being read as a request.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

}  // namespace

std::vector<KeyDescription> describedKeys() {
    std::vector<KeyDescription> keys;
    auto add = [&keys](const char* name, const KeyAbout& about) {
        // The first table to list a key within a group wins, so the order of the tables below
        // decides which description is kept.
        const bool known = std::any_of(keys.begin(), keys.end(), [&](const KeyDescription& k) {
            return k.group == about.group && k.name == name;
        });
        if (!known) keys.push_back({about.group, name, about.does, about.onHelpPage});
    };
    for (KeyTrapTable table : {mainEditorKeys(), lineDrawKeys(), lineDrawPenUpKeys(),
                               lineDrawPenDownKeys(), fileMenuKeys(), characterMenuKeys()}) {
        for (const KeyTrapRow& row : table) add(row.name, row.about);
    }
    for (const KeyNote& note : keyNotes()) add(note.name, note.about);
    // A stable sort keeps each group's keys in the order the tables gave them.
    std::stable_sort(keys.begin(), keys.end(), [](const KeyDescription& a, const KeyDescription& b) {
        return a.group < b.group;
    });
    return keys;
}

std::vector<std::vector<std::string>> keysPages() {
    // The body: each group's heading, its keys, and a blank row between groups; a group
    // that would start at the foot of a page starts the next one instead.
    std::vector<std::vector<std::string>> bodies(1);
    const auto keys = describedKeys();
    for (size_t i = 0; i < keys.size();) {
        if (keys[i].onHelpPage) {
            ++i;
            continue;
        }
        const KeyGroup group = keys[i].group;
        const std::string heading = std::string(" ") + keyGroupName(group);
        // Each key's lines stay together on one page.
        std::vector<std::vector<std::string>> units;
        for (; i < keys.size() && keys[i].group == group; ++i) {
            if (!keys[i].onHelpPage) units.push_back(keyLines(keys[i], 3, 22, kPageWidth));
        }
        // The pointer is taken again after each emplace_back, because growing `bodies` can move
        // its elements.
        std::vector<std::string>* body = &bodies.back();
        const size_t gap = body->empty() ? 0 : 1;
        // The heading and the group's first key must fit together. Example: a body of 17 rows, a
        // gap of 1, the heading and a 2-line key make 21, more than 20, so the group starts a new
        // page.
        if (body->size() + gap + 1 + units.front().size() > kPageBodyRows) {
            bodies.emplace_back();
            body = &bodies.back();
        } else if (gap) {
            body->push_back("");
        }
        body->push_back(heading);
        for (const auto& unit : units) {
            // A key that would cross the foot of the page moves whole to the next page, under the
            // heading marked as continued.
            if (body->size() + unit.size() > kPageBodyRows) {
                bodies.emplace_back();
                body = &bodies.back();
                body->push_back(heading + " (continued)");
            }
            body->insert(body->end(), unit.begin(), unit.end());
        }
    }
    std::vector<std::vector<std::string>> pages;
    const std::string rule = cp437::fromUtf8("─");
    for (size_t p = 0; p < bodies.size(); ++p) {
        std::vector<std::string> rows;
        std::string title = " Keys the help page (F1) does not show";
        const std::string count =
            "page " + std::to_string(p + 1) + " of " + std::to_string(bodies.size()) + " ";
        // Padding the title leaves the page count ending at column 79.
        title.resize(kPageWidth - count.size(), ' ');
        rows.push_back(title + count);
        std::string line;
        // The rule is built from the converted glyph, repeated once for each of the 79 columns.
        for (size_t c = 0; c < kPageWidth; ++c) line += rule;
        rows.push_back(line);
        for (size_t r = 0; r < kPageBodyRows; ++r)
            rows.push_back(r < bodies[p].size() ? bodies[p][r] : std::string());
        rows.push_back(line);
        rows.push_back(" PgDn next page    PgUp previous page    SPACE back to the design");
        pages.push_back(std::move(rows));
    }
    return pages;
}

std::string keysHelpText() {
    std::string text = "Keys at a glance (Alt+H in the editor lists those the F1 page does not):\n";
    const auto keys = describedKeys();
    for (size_t i = 0; i < keys.size(); ++i) {
        // This group-change test assumes describedKeys' sort: a group's keys never appear apart.
        if (i == 0 || keys[i].group != keys[i - 1].group)
            text += std::string("  ") + keyGroupName(keys[i].group) + "\n";
        for (const std::string& line : keyLines(keys[i], 4, 24, 80)) text += line + "\n";
    }
    return text;
}

std::string keysMarkdown() {
    std::string text;
    const auto keys = describedKeys();
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i == 0 || keys[i].group != keys[i - 1].group) {
            if (i != 0) text += "\n";
            text += std::string("**") + keyGroupName(keys[i].group) + "**\n\n";
            text += "| Key | Does |\n|---|---|\n";
        }
        // A key named by a bare double quote is set in backticks here, and as \(dq in the man
        // page.
        std::string name = keys[i].name == "\"" ? "`\"`" : keys[i].name;
        std::string does = keys[i].does;
        text += "| " + name + " | " + does + " |\n";
    }
    return text;
}

std::string keysManPage() {
    std::string text = ".SH KEYS\n";
    const auto keys = describedKeys();
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i == 0 || keys[i].group != keys[i - 1].group)
            text += ".SS " + manText(keyGroupName(keys[i].group)) + "\n";
        text += ".TP\n.B " + (keys[i].name == "\"" ? std::string("\\(dq") : manText(keys[i].name)) + "\n";
        text += manText(keys[i].does) + "\n";
    }
    return text;
}

}  // namespace glyph
