// The character menu: its help page, the special box selection, the user-defined box
// editor and the keyboard map.
#include <vector>

#include "saved_text.h"

namespace glyph::test {
namespace {

const char* const kEditorLabels[10] = {"Help", "File",   "Char", "Prog", "Xing",
                                       "Draw", "Redraw", "GRPH", "Init", "Exit"};

// What the console showed at one moment.
struct Frame {
    std::vector<std::string> rows;  // screen rows 1..25, UTF-8, trailing blanks removed
    std::vector<std::string> labels;
    bool softKeys = false;
    bool cursorVisible = false;
    std::pair<int, int> cursor;
    std::vector<bool> traps;  // trap keys 1..25 enabled
    std::string row(int r) const { return rows[static_cast<size_t>(r - 1)]; }
};

Frame capture(const Rig& rig) {
    Frame f;
    for (int r = 1; r <= 25; ++r) f.rows.push_back(rig.screenRow(r));
    for (int k = 1; k <= 10; ++k) f.labels.push_back(rig.con.label(k));
    f.softKeys = rig.con.softKeysShown();
    f.cursorVisible = rig.con.screen().cursorVisible;
    f.cursor = rig.consoleCursor();
    for (int n = 1; n <= 25; ++n) f.traps.push_back(rig.con.trapEnabled(n));
    return f;
}

// Types the steps' keys as one run; frame k is the console as it stood when the program
// waited for the key after step k.
std::vector<Frame> runSteps(Rig& rig, const std::vector<std::string>& steps) {
    std::vector<size_t> ends;
    std::string all;
    for (const std::string& step : steps) {
        all += step;
        ends.push_back(parseKeys(all).size());
    }
    std::vector<Frame> frames;
    size_t waits = 0;  // each wait delivers one key: wait n comes after n keys
    rig.backend.onWait = [&] {
        while (frames.size() < ends.size() && waits == ends[frames.size()]) {
            frames.push_back(capture(rig));
        }
        ++waits;
    };
    rig.keys(all);
    rig.backend.onWait = nullptr;
    EXPECT_EQ(frames.size(), steps.size());
    frames.resize(steps.size());
    return frames;
}

// The rest of a display row from the first `mark` on.
std::string from(const std::string& row, const std::string& mark) {
    size_t at = row.find(mark);
    return at == std::string::npos ? "(no " + mark + ")" : row.substr(at);
}

// The editor is back in charge: its labels on the soft-key line, all its keys enabled.
void expectEditorKeys(const Rig& rig) {
    EXPECT_TRUE(rig.con.softKeysShown());
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(rig.con.label(k), kEditorLabels[k - 1]) << "F" << k;
    for (int n = 1; n <= 25; ++n) EXPECT_TRUE(rig.con.trapEnabled(n)) << "trap " << n;
    EXPECT_EQ(rig.ed.ReinstallKeyTable, 0);
}

// A design with something in column 80 and a cursor away from the origin.
Rig& withDesign(Rig& rig) {
    rig.design({"Menu test design", std::string(79, ' ') + "|"}, 5);
    rig.at(6, 12);
    return rig;
}

// ---------------------------------------------------------------------------------------
// The menu itself

TEST(CharacterMenu, OffersItsFourKeysOverTheUntouchedDesign) {
    Rig rig;
    withDesign(rig).keys("<F3>");
    const char* menu[10] = {"Help", "DefBox", "KbdMap", "", "", "", "", "", "", "Main"};
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(rig.con.label(k), menu[k - 1]) << "F" << k;
    EXPECT_TRUE(rig.con.softKeysShown());
    for (int n = 1; n <= 25; ++n) {
        bool menuKey = n == 1 || n == 2 || n == 3 || n == 10;
        EXPECT_EQ(rig.con.trapEnabled(n), menuKey) << "trap " << n;
    }
    EXPECT_TRUE(rig.displayMatchesDesign());
    EXPECT_EQ(rig.screenRow(5), "Menu test design");
}

TEST(CharacterMenu, MainReturnsToTheEditorWithItsKeys) {
    Rig rig;
    withDesign(rig).keys("<F3><F10>");
    expectEditorKeys(rig);
    EXPECT_TRUE(rig.displayMatchesDesign());
    EXPECT_EQ(rig.cursor(), std::make_pair(6, 12));
    EXPECT_EQ(rig.consoleCursor(), rig.cursor());
    EXPECT_TRUE(rig.con.screen().cursorVisible);
    rig.keys("<Up>x");  // the editor's keys work again
    EXPECT_EQ(rig.row(5), "Menu test dxsign");
}

TEST(CharacterMenu, KeysTypedWhileTheMenuWaitsReachTheEditorAfterIt) {
    Rig rig;
    rig.keys("<F3>q<Ins><F10>");
    EXPECT_EQ(rig.row(1), "q");
    expectEditorKeys(rig);

    // A sub-screen's key wait reads them first: the help page throws them away.
    Rig other;
    other.keys("<F3>q<F1> <F10>");
    EXPECT_TRUE(other.designBlank());
    expectEditorKeys(other);
}

TEST(CharacterMenu, ReopensAfterLeaving) {
    Rig rig;
    rig.keys("<F3><F10><F3>");
    EXPECT_EQ(rig.con.label(2), "DefBox");
    EXPECT_EQ(rig.ed.LeaveSubScreen, 0);
    rig.keys("<F10>");
    expectEditorKeys(rig);
}

// ---------------------------------------------------------------------------------------
// The help page

TEST(CharacterHelp, ShowsThePageRowByRow) {
    Rig rig;
    withDesign(rig).keys("<F3><F1>");
    expectScreen(rig, "character_help");  // the soft-key line is hidden
    EXPECT_FALSE(rig.con.softKeysShown());
    EXPECT_FALSE(rig.con.screen().cursorVisible);
    for (int n = 1; n <= 25; ++n) EXPECT_FALSE(rig.con.trapEnabled(n)) << "trap " << n;
}

TEST(CharacterHelp, OnlySpaceClosesItAndTheMenuStaysOpen) {
    // Every key before the space is read and dropped by the page; none acts afterwards.
    Rig rig;
    withDesign(rig);
    auto f = runSteps(
        rig,
        {"<F3><F1>", "a<Enter><Esc><F10><F2><F3><Up><C-w><A-Home><PgDn><Del><BS>", " ", "<F10>"});
    const std::string prompt = std::string(23, ' ') + "<SPACE> to continue ....";
    EXPECT_EQ(f[1].row(24), prompt);  // still up after all those keys
    EXPECT_EQ(f[1].row(1), f[0].row(1));
    EXPECT_FALSE(f[1].softKeys);

    // The space: back in the menu with its labels and keys, the design redrawn.
    EXPECT_EQ(f[2].labels[1], "DefBox");
    EXPECT_TRUE(f[2].softKeys);
    for (int n = 1; n <= 25; ++n) {
        bool menuKey = n == 1 || n == 2 || n == 3 || n == 10;
        EXPECT_EQ(f[2].traps[static_cast<size_t>(n - 1)], menuKey) << "trap " << n;
    }
    EXPECT_EQ(f[2].row(5), "Menu test design");
    EXPECT_EQ(f[2].row(24), "");
    EXPECT_EQ(f[2].cursor, std::make_pair(6, 12));
    EXPECT_TRUE(f[2].cursorVisible);

    // F10 then leaves the menu as usual.
    expectEditorKeys(rig);
    EXPECT_TRUE(rig.displayMatchesDesign());
    EXPECT_EQ(rig.row(5), "Menu test design");
    EXPECT_EQ(rig.row(6), std::string(79, ' ') + "|");
    EXPECT_EQ(rig.cursor(), std::make_pair(6, 12));
    EXPECT_EQ(rig.ed.boxes.BoxStyle, 0);
    EXPECT_FALSE(rig.exited);
}

// ---------------------------------------------------------------------------------------
// The special box selection

TEST(SpecialBoxSelection, ShowsTheScreenRowByRow) {
    Rig rig;
    withDesign(rig).keys("<F3><F2>");
    expectScreen(rig, "special_box");
    EXPECT_FALSE(rig.con.softKeysShown());
    EXPECT_FALSE(rig.con.screen().cursorVisible);
    for (int n = 1; n <= 25; ++n) EXPECT_FALSE(rig.con.trapEnabled(n)) << "trap " << n;
}

struct StyleCase {
    const char* choice;
    const char* ul;
    const char* ur;
    const char* ll;
    const char* lr;
    const char* vs;
    const char* hs;
};

TEST(SpecialBoxSelection, EachDigitLoadsItsStyleAndReturnsToTheEditor) {
    const StyleCase cases[] = {
        {"1", "╔", "╗", "╚", "╝", "═", "║"},  // not the plain double box: ║ top and bottom
        {"2", "╒", "╕", "╘", "╛", "│", "═"}, {"3", "╓", "╖", "╙", "╜", "║", "─"},
        {"4", "█", "█", "█", "█", "█", "█"}, {"5", "░", "░", "░", "░", "░", "░"},
        {"6", "▓", "▓", "▓", "▓", "▓", "▓"}, {"7", "╬", "╬", "╬", "╬", "║", "═"},
        {"8", "┼", "┼", "┼", "┼", "│", "─"},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.choice);
        Rig rig;
        withDesign(rig);
        rig.ed.boxes.UserBoxChars = BoxSet{"a", "b", "c", "d", "e", "f"};  // a style chosen before
        // Keys the screen does not know are read and ignored before the choice.
        rig.keys(std::string("<F3><F2>0a;<Enter><Esc><Up><F10><F3><A-Home>") + c.choice);
        const BoxSet expected{cp437::fromUtf8(c.ul), cp437::fromUtf8(c.ur), cp437::fromUtf8(c.ll),
                              cp437::fromUtf8(c.lr), cp437::fromUtf8(c.vs), cp437::fromUtf8(c.hs)};
        EXPECT_EQ(rig.ed.boxes.UserBoxChars, expected);
        expectEditorKeys(rig);
        EXPECT_TRUE(rig.displayMatchesDesign());
        EXPECT_EQ(rig.row(5), "Menu test design");
        EXPECT_EQ(rig.cursor(), std::make_pair(6, 12));
        EXPECT_TRUE(rig.con.screen().cursorVisible);
        EXPECT_EQ(rig.ed.boxes.BoxStyle, 0);
        EXPECT_FALSE(rig.exited);
    }
}

TEST(SpecialBoxSelection, AStyleChosenAfterAltHomeDrawsThatBox) {
    // The corner marked before the menu keeps its place and style; the box takes the
    // characters chosen meanwhile, style 1 with its top and bottom in the double bar.
    Rig rig;
    rig.design({"abcdef", "ghijkl", "mnopqr"}, 2);
    rig.at(2, 2).keys("<A-Home><F3><F2>1<Down><Down><Right><Right><Right><PgDn>");
    EXPECT_EQ(rig.row(2), "a╔║║╗f");
    EXPECT_EQ(rig.row(3), "g═ij═l");
    EXPECT_EQ(rig.row(4), "m╚║║╝r");
    EXPECT_EQ(rig.cursor(), std::make_pair(4, 5));
    EXPECT_EQ(rig.ed.boxes.BoxStyle, 0);
    EXPECT_TRUE(rig.displayMatchesDesign());
}

TEST(SpecialBoxSelection, ReturnToMainKeepsTheStyle) {
    for (const char* key : {"x", "X"}) {
        SCOPED_TRACE(key);
        Rig rig;
        withDesign(rig);
        rig.ed.boxes.UserBoxChars = BoxSet{"a", "b", "c", "d", "e", "f"};
        rig.keys(std::string("<F3><F2><Right>") + key);
        EXPECT_EQ(rig.ed.boxes.UserBoxChars, (BoxSet{"a", "b", "c", "d", "e", "f"}));
        expectEditorKeys(rig);
        EXPECT_TRUE(rig.displayMatchesDesign());
        EXPECT_EQ(rig.cursor(), std::make_pair(6, 12));
    }
}

TEST(SpecialBoxSelection, TheStyleAndLastBoxCharOutliveAFreshStartAndLaterVisits) {
    Rig rig;
    rig.keys("<F3><F2>9K<Enter><Enter><Enter><Enter><Enter><Enter>");
    const std::string k = "\xcb";  // ╦, typed as K
    EXPECT_EQ(rig.ed.boxes.UserBoxChars, (BoxSet{k, k, k, k, k, k}));
    // A fresh design (as F9 makes it) keeps both the style and the last character shown.
    rig.ed.InitEditorState();
    rig.ed.InstallKeyTable();
    rig.keys("<F3><F2>x");
    EXPECT_EQ(rig.ed.boxes.UserBoxChars, (BoxSet{k, k, k, k, k, k}));
    rig.keys("<F3><F2>9<Enter><Enter><Enter><Enter><Enter>A<Enter>");
    EXPECT_EQ(rig.ed.boxes.UserBoxChars, (BoxSet{k, k, k, k, k, "\xc1"}));
    rig.keys("<F3><F2>2");
    EXPECT_EQ(rig.ed.boxes.UserBoxChars, (BoxSet{"\xd5", "\xb8", "\xd4", "\xbe", "\xb3", "\xcd"}));
}

TEST(SpecialBoxSelection, KeysTypedAheadAfterAChoiceStillUseTheMenusKeys) {
    // Until the editor finds no key waiting, F3 is still the menu's keyboard map.
    Rig rig;
    rig.ahead("<F3><F2>5<F3>");
    EXPECT_EQ(rig.screenRow(9).substr(0, 5), "│ E");
    EXPECT_EQ(rig.ed.boxes.UserBoxChars.UL, "\xb0");
}

TEST(UserBoxEditor, ShowsTheMapPromptsAndLegend) {
    Rig rig;
    withDesign(rig).keys("<F3><F2>9");
    expectScreen(rig, "user_box_editor");
    EXPECT_FALSE(rig.con.screen().cursorVisible);
    EXPECT_EQ(rig.consoleCursor(), std::make_pair(13, 47));  // the UL answer cell
}

TEST(UserBoxEditor, EachKeyReplacesTheAnswerShown) {
    Rig rig;
    auto f = runSteps(rig, {"<F3><F2>9I", "M", "<Enter>"});
    EXPECT_EQ(from(f[0].row(13), "UL:"), "UL:╔");  // column 47, the blank after the colon
    EXPECT_EQ(from(f[1].row(13), "UL:"), "UL:═");
    EXPECT_EQ(from(f[2].row(13), "UL:"), "UL:═");
    EXPECT_EQ(f[2].cursor, std::make_pair(14, 47));  // on to the UR answer cell
    EXPECT_FALSE(f[2].cursorVisible);
    rig.keys("<Enter><Enter><Enter><Enter><Enter>");
}

struct AnswerCase {
    const char* keys;    // pressed at the UL prompt before Enter
    unsigned char code;  // the character stored as UL
};

TEST(UserBoxEditor, KeysMapToTheCharacterOneHundredTwentyEightHigher) {
    const AnswerCase cases[] = {
        {"I", 201},        {"M", 205},      {"IM", 205},     {"<Up>", 128},   {"<F10>", 128},
        {"<A-Home>", 128}, {"<Esc>", 155},  {" ", 160},      {"<C-a>", 129},  {"<Tab>", 137},
        {"~", 254},        {"<#127>", 255}, {"<#200>", 200}, {"<#255>", 255}, {"<#128>", 128},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.keys);
        Rig rig;
        std::vector<unsigned char> shown;
        rig.backend.onWait = [&] { shown.push_back(rig.con.screen().at(13, 47).ch); };
        rig.keys(std::string("<F3><F2>9") + c.keys + "<Enter><Enter><Enter><Enter><Enter><Enter>");
        // The answer cell showed the character before Enter confirmed it.
        const size_t beforeEnter = parseKeys(std::string("<F3><F2>9") + c.keys).size();
        ASSERT_GT(shown.size(), beforeEnter);
        EXPECT_EQ(shown[beforeEnter], c.code);
        const std::string one(1, static_cast<char>(c.code));
        // Enter alone at the later prompts repeats the last character shown.
        EXPECT_EQ(rig.ed.boxes.UserBoxChars, (BoxSet{one, one, one, one, one, one}));
        EXPECT_EQ(rig.ed.boxes.LastBoxChar, one);
        expectEditorKeys(rig);
        EXPECT_TRUE(rig.designBlank());
        EXPECT_TRUE(rig.displayMatchesDesign());
    }
}

TEST(UserBoxEditor, EnterFirstGivesTheLastCharacterShownAndLeavesTheCellBlank) {
    Rig rig;
    auto f = runSteps(rig, {"<F3><F2>9I<Enter>", "<Enter>", "H<Enter>U<Enter>S<Enter><Enter>"});
    EXPECT_EQ(from(f[1].row(14), "UR:"), "UR:");  // its answer cell stayed blank
    const BoxSet expected{"\xc9", "\xc9", "\xc8", "\xd5", "\xd3", "\xd3"};
    EXPECT_EQ(rig.ed.boxes.UserBoxChars, expected);

    // The next visit starts from the last character shown in this one.
    rig.keys("<F3><F2>9<Enter><Enter><Enter><Enter>B<Enter><Enter>");
    const BoxSet second{"\xd3", "\xd3", "\xd3", "\xd3", "\xc2", "\xc2"};
    EXPECT_EQ(rig.ed.boxes.UserBoxChars, second);
    EXPECT_EQ(rig.ed.boxes.LastBoxChar, "\xc2");
}

TEST(UserBoxEditor, EnterAloneOnAFirstVisitLeavesEveryRoleEmpty) {
    Rig rig;
    rig.ed.boxes.UserBoxChars = BoxSet{"a", "b", "c", "d", "e", "f"};
    auto f = runSteps(rig, {"<F3><F2>9<Enter><Enter><Enter><Enter><Enter>", "<Enter>"});
    const char* prompts[6] = {"UL:", "UR:", "LL:", "LR:", "VS:", "HS:"};
    for (int i = 0; i < 6; ++i) {  // every answer cell stayed blank
        EXPECT_EQ(from(f[0].row(13 + i), prompts[i]), prompts[i]);
    }
    EXPECT_EQ(rig.ed.boxes.UserBoxChars, BoxSet{});
    EXPECT_EQ(rig.ed.boxes.LastBoxChar, "");
    expectEditorKeys(rig);
}

// ---------------------------------------------------------------------------------------
// The keyboard map

TEST(KeyboardMap, ShowsTheMapRowByRowInEitherKeyboardMode) {
    for (const char* before : {"", "<F8>"}) {
        SCOPED_TRACE(before);
        Rig rig;
        withDesign(rig).keys(std::string(before) + "<F3><F3>");
        expectScreen(rig, "keyboard_map");
        EXPECT_FALSE(rig.con.screen().cursorVisible);
        for (int n = 1; n <= 25; ++n) EXPECT_FALSE(rig.con.trapEnabled(n)) << "trap " << n;
    }
}

TEST(KeyboardMap, SpaceReturnsToTheEditorAndOtherKeysAreDropped) {
    Rig rig;
    withDesign(rig);
    auto f = runSteps(rig, {"<F3><F3>ab<Enter><Esc><F10><F1><F3><Up><Home><PgDn><C-s>", " "});
    EXPECT_EQ(f[0].row(13).substr(f[0].row(13).size() - 6), "return");  // still up
    EXPECT_FALSE(f[0].softKeys);
    expectEditorKeys(rig);
    EXPECT_TRUE(rig.displayMatchesDesign());
    EXPECT_EQ(rig.row(5), "Menu test design");
    EXPECT_EQ(rig.row(6), std::string(79, ' ') + "|");
    EXPECT_EQ(rig.cursor(), std::make_pair(6, 12));
    EXPECT_EQ(rig.consoleCursor(), std::make_pair(6, 12));
    EXPECT_TRUE(rig.con.screen().cursorVisible);
    EXPECT_EQ(rig.ed.boxes.BoxStyle, 0);
    EXPECT_EQ(rig.ed.boxes.UserBoxChars, BoxSet{});
    EXPECT_FALSE(rig.exited);
    // The editor's own keys, not the menu's: arrows move, F3 opens the menu afresh.
    rig.keys("<Down>z<F3>");
    EXPECT_EQ(rig.row(7), std::string(11, ' ') + "z");
    EXPECT_EQ(rig.con.label(3), "KbdMap");
}

}  // namespace
}  // namespace glyph::test
