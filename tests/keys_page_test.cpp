// The keys page (Alt+H) and the listings of the keys, all made from the key tables.
#include <fstream>
#include <sstream>

#include "cli/command_line.h"
#include "console/cp437.h"
#include "editor/key_listing.h"
#include "saved_text.h"

namespace glyph::test {
namespace {

std::string slurp(const std::string& relative) {
    std::ifstream in(std::string(GLYPH_SOURCE_DIR) + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text of `file` between the line `begin` and the line `end`, both excluded.
std::string between(const std::string& file, const std::string& begin, const std::string& end) {
    const std::string text = slurp(file);
    const size_t from = text.find(begin + "\n");
    const size_t to = text.find(end + "\n", from == std::string::npos ? 0 : from);
    if (from == std::string::npos || to == std::string::npos) return "";
    return text.substr(from + begin.size() + 1, to - from - begin.size() - 1);
}

// Writes `generated` between the markers of `file` (GLYPH_GENERATE=1), or checks that the
// file holds exactly it there.
void expectGenerated(const std::string& file, const std::string& begin, const std::string& end,
                     const std::string& generated) {
    const std::string shown = between(file, begin, end);
    if (generating()) {
        std::string text = slurp(file);
        const size_t from = text.find(begin + "\n") + begin.size() + 1;
        text.replace(from, shown.size(), generated);
        std::ofstream(std::string(GLYPH_SOURCE_DIR) + file, std::ios::binary) << text;
        return;
    }
    ASSERT_FALSE(shown.empty()) << file << " has no " << begin << " ... " << end << " section";
    EXPECT_EQ(shown, generated) << file << " disagrees with the key tables; "
                                << "GLYPH_GENERATE=1 rewrites it after a deliberate change";
}

TEST(KeyListings, ReadmeAndManualHoldTheTablesExactly) {
    expectGenerated("/README.md", "<!-- keys: made from the key tables -->", "<!-- end of keys -->",
                    keysMarkdown());
    expectGenerated("/man/glyphoramascope.1", ".\\\" keys: made from the key tables",
                    ".\\\" end of keys", keysManPage());
    EXPECT_NE(cli::helpText().find(keysHelpText()), std::string::npos);
}

TEST(KeyListings, EveryKeyIsDescribedOnceInItsGroup) {
    const auto keys = describedKeys();
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_FALSE(keys[i].does.empty()) << keys[i].name;
        if (i > 0) {
            EXPECT_LE(keys[i - 1].group, keys[i].group) << keys[i].name;
        }
        for (size_t j = i + 1; j < keys.size(); ++j) {
            EXPECT_FALSE(keys[i].group == keys[j].group && keys[i].name == keys[j].name)
                << keys[i].name << " twice in " << keyGroupName(keys[i].group);
        }
    }
    // Every row of the editor's table that runs a command is listed.
    for (const KeyTrapRow& row : mainEditorKeys()) {
        const bool listedKey = std::any_of(keys.begin(), keys.end(), [&](const KeyDescription& k) {
            return k.name == row.name && k.group == row.about.group;
        });
        EXPECT_TRUE(listedKey) << row.name;
    }
}

TEST(KeyListings, HelpTextFitsTheTerminal) {
    std::istringstream lines(keysHelpText());
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

// The text of every page of Alt+H, in UTF-8.
std::string keysPagesText() {
    std::string text;
    for (const auto& page : keysPages()) {
        EXPECT_EQ(page.size(), 24u);
        for (const std::string& row : page) {
            EXPECT_LE(row.size(), 79u) << cp437::toUtf8(row);
            text += cp437::toUtf8(row) + "\n";
        }
    }
    return text;
}

TEST(KeysPage, ListsEveryKeyNoHelpPageListsAndNoOther) {
    const std::string pages = keysPagesText();
    for (const KeyDescription& key : describedKeys()) {
        const std::string line = "   " + key.name + " ";
        const bool shown = pages.find(line) != std::string::npos;
        EXPECT_EQ(shown, !key.onHelpPage) << key.name;
    }
    for (const char* name : {"Alt+Z", "Alt+S", "Alt+J", "Alt+H", "drag", "Alt+0", "Enter"}) {
        EXPECT_NE(pages.find(std::string("   ") + name + " "), std::string::npos) << name;
    }
}

// A rig with a design under the page and the cursor away from the corner, after `keys`.
void pressed(Rig& rig, const std::string& keys) {
    rig.design({"a design under the page"});
    rig.at(3, 7);
    rig.keys(keys);
}

TEST(KeysPage, PagesTurnWithPageDownAndUpAndSpaceGivesBackTheDesign) {
    const size_t count = keysPages().size();
    ASSERT_GE(count, 2u) << "the page test expects the list to take more than one page";
    {
        Rig rig;
        pressed(rig, "<A-h>");
        expectScreen(rig, "keys_page_1");
        EXPECT_FALSE(rig.con.softKeysShown());
        for (int n = 1; n <= 25; ++n) EXPECT_FALSE(rig.con.trapEnabled(n)) << "trap " << n;
    }
    {
        Rig rig;
        pressed(rig, "<A-h><PgDn>");
        expectScreen(rig, "keys_page_2");
    }
    {
        // Past the last page and before the first, the keys change nothing.
        std::string keys = "<A-h>";
        for (size_t i = 0; i <= count; ++i) keys += "<PgDn>";
        for (size_t i = 0; i <= count; ++i) keys += "<PgUp>";
        Rig rig;
        pressed(rig, keys);
        expectScreen(rig, "keys_page_1");
    }
    {
        // Keys the page does not answer are dropped, and do nothing later either.
        Rig rig;
        pressed(rig, "<A-h>x<F2><Del><A-z><Enter> b");
        EXPECT_EQ(rig.screenRow(1), "a design under the page");
        EXPECT_TRUE(rig.con.softKeysShown());
        EXPECT_EQ(rig.row(1), "a design under the page");
        EXPECT_EQ(rig.row(3), "      b");
        for (int n = 1; n <= 25; ++n) EXPECT_TRUE(rig.con.trapEnabled(n)) << "trap " << n;
    }
}

}  // namespace
}  // namespace glyph::test
