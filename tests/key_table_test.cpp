// The key tables: every key of a table is a distinct key, and the help texts name every
// key of the editor.
#include "editor/key_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include "cli/command_line.h"

namespace glyph {
namespace {

// Lowercases each byte through unsigned char, so tolower never receives a negative value for bytes
// above 127; the help check compares key names case-blind this way.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The text between `from` and the next line starting with `to`.
std::string section(const std::string& text, const std::string& from, const std::string& to) {
    // If `from` is absent the result is empty, which the ASSERT_FALSE checks below catch.
    size_t start = text.find(from);
    if (start == std::string::npos) return "";
    // The search for `to` starts past `from`, so ".SH " does not match inside ".SH KEYS" itself;
    // if `to` never follows, the section runs to the end of the text.
    size_t end = text.find(to, start + from.size());
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string slurp(const std::string& relative) {
    // The relative paths passed in begin with "/"; a file that cannot be opened yields an empty
    // string.
    std::ifstream in(std::string(GLYPH_SOURCE_DIR) + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(KeyTables, NoTwoRowsOfATableTakeTheSameKey) {
    // Each table gets fresh sets, so one key may appear in several tables but only once within a
    // table.
    for (KeyTrapTable table : {mainEditorKeys(), lineDrawKeys(), lineDrawPenUpKeys(),
                               lineDrawPenDownKeys(), fileMenuKeys(), characterMenuKeys()}) {
        std::set<int> traps;
        std::set<std::pair<int, int>> userKeys, polled;
        for (const KeyTrapRow& row : table) {
            if (row.route == KeyRoute::Trap) {
                // Trap rows use slots 1 to 25, each slot once; slots 15 and up also need distinct
                // shift and scan pairs, and only slots 1 to 10 carry a soft-key label.
                EXPECT_TRUE(row.trap >= 1 && row.trap <= 25) << row.name;
                EXPECT_TRUE(traps.insert(row.trap).second) << "trap " << row.trap;
                if (row.trap >= 15) {
                    EXPECT_TRUE(userKeys.insert({row.shift, row.scan}).second) << row.name;
                }
                EXPECT_EQ(row.label != nullptr, row.trap <= 10) << row.name;
            } else {
                // Polled rows carry no trap slot and must differ in route or scan code.
                EXPECT_EQ(row.trap, 0) << row.name;
                EXPECT_TRUE(polled.insert({static_cast<int>(row.route), row.scan}).second)
                    << row.name;
            }
        }
    }
}

TEST(KeyTables, PolledKeysFindTheirRow) {
    // The explicit length keeps the leading NUL byte of this extended key, which a plain C string
    // would end at.
    const KeyTrapRow* ins = polledRow(mainEditorKeys(), std::string("\0R", 2));
    ASSERT_NE(ins, nullptr);
    EXPECT_STREQ(ins->name, "Insert");
    const KeyTrapRow* enter = polledRow(mainEditorKeys(), "\r");
    ASSERT_NE(enter, nullptr);
    EXPECT_STREQ(enter->name, "Enter");
    EXPECT_EQ(polledRow(mainEditorKeys(), "a"), nullptr);                    // typed, not a command
    EXPECT_EQ(polledRow(mainEditorKeys(), std::string("\0O", 2)), nullptr);  // End: ignored
    EXPECT_EQ(polledRow(mainEditorKeys(), ""), nullptr);
}

TEST(KeyTables, HelpManualAndReadmeNameEveryKeyOfTheEditor) {
    const std::string help = lower(section(cli::helpText(), "Keys at a glance", "Exit status"));
    const std::string keys = lower(section(slurp("/README.md"), "## Keys at a glance", "\n## "));
    const std::string manual = lower(section(slurp("/man/glyphoramascope.1"), ".SH KEYS", ".SH "));
    ASSERT_FALSE(help.empty());
    ASSERT_FALSE(keys.empty());
    ASSERT_FALSE(manual.empty());
    for (const KeyTrapRow& row : mainEditorKeys()) {
        // Only rows that run a command must be named, and each is found as a lowercase substring
        // of the three texts.
        if (!row.command) continue;
        const std::string name = lower(row.name);
        EXPECT_NE(help.find(name), std::string::npos) << row.name << " is missing from --help";
        EXPECT_NE(keys.find(name), std::string::npos) << row.name << " is missing from README";
        EXPECT_NE(manual.find(name), std::string::npos)
            << row.name << " is missing from the manual";
    }
}

}  // namespace
}  // namespace glyph
