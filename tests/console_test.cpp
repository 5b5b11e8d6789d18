// The console's own rules: printing, the soft-key line, trap keys, prompts.
#include "console/console.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/cp437.h"
#include "console/virtual_backend.h"

namespace glyph {
namespace {

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

struct ConsoleRig {
    VirtualBackend backend;
    Console con{backend};
    std::string row(int r) { return trimmed(con.rowText(r)); }
    std::pair<int, int> cursor() { return {con.screen().cursorRow, con.screen().cursorCol}; }
};

TEST(PrintText, WaitsAfterColumn80AndMovesOnlyWhenMoreFollows) {
    ConsoleRig t;
    t.con.Locate(24, 80);
    t.con.PrintText("X", false);
    EXPECT_EQ(t.row(24), std::string(79, ' ') + "X");
    EXPECT_TRUE(t.con.cursorWaiting());
    EXPECT_EQ(t.row(23), "");     // nothing scrolled
    t.con.PrintText("Y", false);  // a further character scrolls rows 1..24
    EXPECT_EQ(t.row(23), std::string(79, ' ') + "X");
    EXPECT_EQ(t.row(24), "Y");
    EXPECT_EQ(t.cursor(), std::make_pair(24, 2));
}

TEST(PrintText, LineEndAfterWaitingMovesOneRowOnly) {
    ConsoleRig t;
    t.con.Locate(3, 1);
    t.con.PrintText(std::string(80, 'a'), true);
    EXPECT_EQ(t.cursor(), std::make_pair(4, 1));
    t.con.PrintText("b", false);
    EXPECT_EQ(t.row(4), "b");
    EXPECT_EQ(t.row(5), "");
}

TEST(PrintText, LineEndOnRow24ScrollsButRow25Stays) {
    ConsoleRig t;
    t.con.SetSoftKeyLabel(1, "Help");
    t.con.ShowSoftKeys(true);
    std::string keysRow = t.row(25);
    t.con.Locate(1, 1);
    t.con.PrintText("top", true);
    t.con.Locate(24, 1);
    t.con.PrintText("bottom", true);
    EXPECT_EQ(t.row(1), "");
    EXPECT_EQ(t.row(23), "bottom");
    EXPECT_EQ(t.row(24), "");
    EXPECT_EQ(t.row(25), keysRow);
    EXPECT_EQ(t.cursor(), std::make_pair(24, 1));
}

TEST(PrintText, TextLongerThanTheRestOfTheRowStartsOnTheNextRow) {
    ConsoleRig t;
    t.con.Locate(2, 75);
    t.con.PrintText("123456", false);  // 6 columns left: fits
    EXPECT_EQ(t.row(2), std::string(74, ' ') + "123456");
    t.con.Locate(5, 75);
    t.con.PrintText("1234567", false);  // does not fit: begins on row 6
    EXPECT_EQ(t.row(5), "");
    EXPECT_EQ(t.row(6), "1234567");
    t.con.Locate(8, 1);
    t.con.PrintText(std::string(85, 'z'), false);  // from column 1 it wraps in place
    EXPECT_EQ(t.row(8), std::string(80, 'z'));
    EXPECT_EQ(t.row(9), "zzzzz");
}

TEST(PrintText, BellSoundsAndChangesNothing) {
    ConsoleRig t;
    t.con.Locate(4, 10);
    t.con.PrintText("a\ab", false);
    EXPECT_EQ(t.backend.bells, 1);
    EXPECT_EQ(t.row(4), std::string(9, ' ') + "ab");
    // As a glyph (design rows), code 7 is shown, not sounded.
    t.con.Locate(5, 1);
    t.con.PrintText("\a", false, true);
    EXPECT_EQ(t.backend.bells, 1);
    EXPECT_EQ(t.con.screen().at(5, 1).ch, 7);
}

TEST(SoftKeys, FieldsOfEightColumnsWithReverseLabels) {
    ConsoleRig t;
    const char* labels[10] = {"Help", "File",    "Char", "Prog", "Xing",
                              "",     "Redraw1", "GRPH", "Init", "Exit12"};
    for (int k = 1; k <= 10; ++k) t.con.SetSoftKeyLabel(k, labels[k - 1]);
    EXPECT_EQ(t.row(25), "");  // off at start
    t.con.ShowSoftKeys(true);
    EXPECT_EQ(t.con.rowText(25),
              "1Help   2File   3Char   4Prog   5Xing   6       7Redraw 8GRPH   9Init   10Exit1 ");
    const Screen& s = t.con.screen();
    EXPECT_FALSE(s.at(25, 1).reverse);  // the key number
    EXPECT_TRUE(s.at(25, 2).reverse);   // label field, padding included
    EXPECT_TRUE(s.at(25, 7).reverse);
    EXPECT_FALSE(s.at(25, 8).reverse);   // the blank between fields
    EXPECT_FALSE(s.at(25, 42).reverse);  // empty label: normal colours
    t.con.SetSoftKeyLabel(2, "a\rb\nc");
    EXPECT_EQ(t.row(25).rfind("1Help   2a←b<c  3Char   4Prog", 0), 0u);
    EXPECT_EQ(t.con.screen().at(25, 11).ch, 27);
    t.con.ClearScreen();  // the line is shown afresh, not cleared
    EXPECT_EQ(t.row(25).substr(0, 5), "1Help");
    t.con.ShowSoftKeys(false);
    EXPECT_EQ(t.row(25), "");
}

// Trap keys: a log of which handler ran, and a console to press keys on.
struct TrapRig : ConsoleRig {
    std::string log;
    void bind(int n, char mark) {
        con.TrapKey(n, [this, mark] { log.push_back(mark); });
        con.EnableTrap(n);
    }
    // Polls until the script ends, collecting untrapped keys.
    std::string pollAll() {
        std::string got;
        try {
            while (true) {
                std::string k = con.PollKey();
                if (k.empty()) {
                    con.Idle();
                } else {
                    got += keyName(Key{k, 0, 0});
                }
            }
        } catch (const ScriptEnd&) {
        }
        return got;
    }
    // The same with PollInput: untrapped keys and mouse reports, in notation.
    std::string pollInputAll() {
        std::string got;
        try {
            while (true) {
                if (auto in = con.PollInput()) {
                    got += keyName(*in);
                } else {
                    con.Idle();
                }
            }
        } catch (const ScriptEnd&) {
        }
        return got;
    }
};

TEST(Traps, TrappedKeysRunHandlersAndNeverReachThePoll) {
    TrapRig t;
    t.bind(1, 'h');
    t.bind(11, 'u');
    t.con.DefineTrapKey(15, CtrlShift, 17);
    t.bind(15, 'w');
    t.backend.type("a<F1>b<Up><C-w><F2>w");
    EXPECT_EQ(t.pollAll(), "ab<F2>w");
    EXPECT_EQ(t.log, "huw");
}

TEST(Traps, DisabledTrapKeyArrivesAsOrdinaryKey) {
    TrapRig t;
    t.bind(1, 'h');
    t.con.DisableTrap(1);
    t.backend.type("<F1>");
    EXPECT_EQ(t.pollAll(), "<F1>");
    EXPECT_EQ(t.log, "");
}

TEST(Traps, PressDuringOwnHandlerIsRememberedOnceAndRunsAfterIt) {
    TrapRig t;
    int depth = 0, maxDepth = 0, runs = 0;
    t.con.TrapKey(5, [&] {
        ++runs;
        maxDepth = std::max(maxDepth, ++depth);
        t.con.WaitKey();  // waits for an ordinary key; F5 presses meanwhile are held
        --depth;
    });
    t.con.EnableTrap(5);
    t.backend.type("<F5><F5><F5>x");
    t.backend.type("y");
    t.pollAll();
    EXPECT_EQ(runs, 2);  // the first press, and one remembered press
    EXPECT_EQ(maxDepth, 1);
    EXPECT_FALSE(t.con.trapHeld(5));
}

TEST(Traps, HandlersOfDifferentKeysNest) {
    TrapRig t;
    t.bind(7, 'r');
    std::string seen;
    t.con.TrapKey(5, [&] {
        t.log += '(';
        seen = t.con.WaitKey();
        t.log += ')';
    });
    t.con.EnableTrap(5);
    t.backend.type("<F5><F7>x");
    t.pollAll();
    EXPECT_EQ(t.log, "(r)");
    EXPECT_EQ(seen, "x");
}

TEST(Traps, EnableInsideOwnHandlerEndsTheHold) {
    TrapRig t;
    int runs = 0, depth = 0, maxDepth = 0;
    t.con.TrapKey(2, [&] {
        ++runs;
        maxDepth = std::max(maxDepth, ++depth);
        if (runs == 1) {
            t.con.EnableTrap(2);
            t.con.WaitKey();
        }
        --depth;
    });
    t.con.EnableTrap(2);
    t.backend.type("<F2><F2>x");
    t.pollAll();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(maxDepth, 2);  // the second press ran nested, inside the first
}

TEST(Traps, DisableDiscardsARememberedPress) {
    TrapRig t;
    int runs = 0;
    t.con.TrapKey(3, [&] {
        ++runs;
        t.con.WaitKey();
        t.con.DisableTrap(3);
        t.con.EnableTrap(3);
    });
    t.con.EnableTrap(3);
    t.backend.type("<F3><F3>x");
    t.pollAll();
    EXPECT_EQ(runs, 1);
}

TEST(Traps, KeyPressedDuringPromptRunsAfterTheAnswer) {
    TrapRig t;
    std::string answerWhenRun;
    std::string answer;
    t.con.TrapKey(7, [&] { answerWhenRun = answer.empty() ? "before" : "after"; });
    t.con.EnableTrap(7);
    t.backend.type("ab<F7>c<Enter>");
    try {
        answer = t.con.PromptLine("Name:");
        t.con.RunPendingTraps();
    } catch (const ScriptEnd&) {
    }
    EXPECT_EQ(answer, "abc");
    // The handler ran at the boundary right after the answer was read.
    EXPECT_EQ(answerWhenRun, "before");
    EXPECT_FALSE(t.con.trapPressed(7));
}

TEST(Traps, ExceptionFromHandlerReleasesItsKey) {
    TrapRig t;
    t.con.TrapKey(4, [] { throw Failure("refused"); });
    t.con.EnableTrap(4);
    t.backend.type("<F4>");
    EXPECT_THROW(t.pollAll(), Failure);
    EXPECT_FALSE(t.con.trapHeld(4));
    EXPECT_TRUE(t.con.trapEnabled(4));
}

TEST(Traps, IdleDoesNotBlockAfterAHandlerRan) {
    TrapRig t;
    bool leave = false;
    t.con.TrapKey(10, [&] { leave = true; });
    t.con.EnableTrap(10);
    t.backend.type("<F10>");
    int waitsBefore = 0;
    // A waiting loop that checks its flag between polls must see F10's flag
    // without another key being needed.
    while (!leave) {
        t.con.PollKey();
        if (!leave) t.con.Idle();
    }
    waitsBefore = t.backend.waits;
    EXPECT_TRUE(leave);
    EXPECT_EQ(waitsBefore, 1);
}

// Mouse reports wait in the key buffer with the keys; the key poll passes over them, a
// trap key never matches one, and only PollInput hands them out, in order.
TEST(Mouse, OnlyPollInputTakesMouseReports) {
    const char* script = "a<Click:5,10>b<Drag:6,11,0,16><Release:6,11>c<Click:1,1,64>";
    for (bool input : {false, true}) {
        TrapRig t;
        t.con.DefineTrapKey(15, NoShift, 0);  // the shift state and scan code of a report
        t.bind(15, 't');
        t.backend.type(script);
        if (input) {
            EXPECT_EQ(t.pollInputAll(), script);
        } else {
            EXPECT_EQ(t.pollAll(), "abc");
        }
        EXPECT_EQ(t.log, "");
        EXPECT_EQ(t.con.bufferedKeys(), 0u);
    }
}

TEST(Mouse, ALeftClickOnASoftKeyIsThatFunctionKey) {
    struct Case {
        const char* script;
        const char* handlers;  // trap handlers run: h for F1, x for F10
        const char* input;     // what PollInput hands out
    };
    const Case cases[] = {
        {"<Click:25,1><Release:25,1>", "h", ""},  // the key's number
        {"<Click:25,7><Drag:25,9><Drag:3,3><Release:24,3>", "h", ""},
        {"<Click:25,75><Release:25,75>", "x", ""},
        {"<Click:25,12><Release:25,12>", "", "<F2>"},  // an untrapped key arrives as the key
        {"<Click:25,8><Release:25,8>", "", "<Click:25,8><Release:25,8>"},  // between two
        {"<Click:25,80>", "", "<Click:25,80>"},
        {"<Click:25,20>", "", "<Click:25,20>"},  // an empty label
        {"<Click:25,3,2><Release:25,3,2>", "", "<Click:25,3,2><Release:25,3,2>"},
        {"<Click:25,3,0,4>", "h", ""},  // modifiers do not matter
        {"<Click:25,3,64>", "", "<Click:25,3,64>"},
        {"<Click:24,3>", "", "<Click:24,3>"},
        {"<Click:25,3><Click:3,3><Release:3,3>", "h", "<Click:3,3><Release:3,3>"},
        {"<Click:25,3><Click:25,3><Release:25,3><Release:25,3>", "hh", "<Release:25,3>"},
    };
    for (bool shown : {true, false}) {
        for (const auto& c : cases) {
            TrapRig t;
            t.con.SetSoftKeyLabel(1, "Help");
            t.con.SetSoftKeyLabel(2, "File");
            t.con.SetSoftKeyLabel(10, "Exit");
            t.bind(1, 'h');
            t.bind(10, 'x');
            t.con.ShowSoftKeys(shown);
            t.backend.type(c.script);
            std::string input = t.pollInputAll();
            if (shown) {
                EXPECT_EQ(t.log, c.handlers) << c.script;
                EXPECT_EQ(input, c.input) << c.script;
            } else {
                EXPECT_EQ(t.log, "") << c.script;  // no labels shown, nothing to click
                EXPECT_EQ(input, c.script);
            }
        }
    }
}

TEST(Mouse, PromptsPassOverMouseReports) {
    ConsoleRig t;
    t.con.SetSoftKeyLabel(1, "Help");
    t.con.ShowSoftKeys(true);
    t.backend.type("ab<Click:1,1><Drag:2,2>c<Release:2,2><Click:25,2><Enter>");
    std::string got;
    try {
        got = t.con.PromptLine("Name:");
    } catch (const ScriptEnd&) {
    }
    EXPECT_EQ(got, "abc");
    EXPECT_EQ(t.row(1), "Name:abc");
}

struct PromptCase {
    const char* typed;
    const char* answer;  // nullptr: "Redo from start"
};

class TextPrompt : public ::testing::TestWithParam<PromptCase> {};

TEST_P(TextPrompt, ParsesLikeTheLinePrompt) {
    ConsoleRig t;
    const PromptCase& c = GetParam();
    std::string keys = c.typed;
    // Replace the visible tab marker with a real Tab key.
    std::string notation;
    for (char ch : keys) notation += ch == '~' ? std::string("<Tab>") : std::string(1, ch);
    t.backend.type(notation + "<Enter>");
    if (!c.answer) t.backend.type("ok<Enter>");
    std::string got;
    try {
        got = t.con.PromptLine("Q:");
    } catch (const ScriptEnd&) {
        FAIL() << "prompt did not finish";
    }
    if (c.answer) {
        EXPECT_EQ(got, c.answer);
    } else {
        EXPECT_EQ(got, "ok");
        bool redo = false;
        for (int r = 1; r <= 24; ++r) redo = redo || t.row(r) == "Redo from start";
        EXPECT_TRUE(redo);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TextPrompt,
    ::testing::Values(PromptCase{"hello", "hello"}, PromptCase{"   padded   ", "padded"},
                      PromptCase{"two  words ", "two  words"}, PromptCase{"", ""},
                      PromptCase{"\"a, b\"", "a, b"}, PromptCase{"  \" kept \"  ", " kept "},
                      PromptCase{"a,b", nullptr}, PromptCase{"\"q\"x", nullptr},
                      PromptCase{"\"open", "open"}, PromptCase{"yes", "yes"}));

TEST(Prompt, TabsAreNotTypedButBackspaceAndEscapeEdit) {
    ConsoleRig t;
    t.backend.type("abc<BS><BS>x<Esc>done<Enter>");
    t.con.Locate(5, 5);
    std::string got;
    try {
        got = t.con.PromptLine("Name:");
    } catch (const ScriptEnd&) {
    }
    EXPECT_EQ(got, "done");
    EXPECT_EQ(t.row(5), "    Name:done");
    EXPECT_EQ(t.cursor(), std::make_pair(6, 1));
}

TEST(Prompt, NumberAnswers) {
    struct Case {
        const char* typed;
        float value;
        bool redo;
    } cases[] = {{"", 0, false},      {"1000", 1000, false}, {" -2.5 ", -2.5f, false},
                 {".5", 0.5f, false}, {"1E3", 1000, false},  {"1d2", 100, false},
                 {"abc", 0, true},    {"1,2", 0, true},      {"1e99", 0, true},
                 {"12x", 0, true},    {"-", 0, true}};
    for (const auto& c : cases) {
        ConsoleRig t;
        t.backend.type(std::string(c.typed) + "<Enter>7<Enter>");
        float got = -1;
        try {
            got = t.con.PromptNumber("N:");
        } catch (const ScriptEnd&) {
        }
        EXPECT_FLOAT_EQ(got, c.redo ? 7.0f : c.value) << c.typed;
    }
}

TEST(Prompt, BackspaceErasesTheCharacterWhereItWasEchoedAcrossRowsAndScrolling) {
    // 81 characters from column 1: "c" wraps to the next row, and on row 24 it scrolls
    // the screen up; so may the line end after the answer.
    const std::string base = "Q:" + std::string(76, 'a');
    struct Case {
        int row;  // where the prompt is written
        const char* edit;
        const char* tail;     // the answer after `base`
        int echoRow;          // the row that shows the answer's first 80 characters
        const char* nextRow;  // what the row after it shows
    } cases[] = {
        {5, "<BS>", "ab", 5, ""},         {5, "<BS><BS>yz", "ayz", 5, "z"},
        {24, "<BS>", "ab", 23, ""},       {24, "<BS><BS>yz", "ayz", 22, "z"},
        {24, "<BS><BS><BS>", "", 23, ""},
    };
    for (const auto& c : cases) {
        ConsoleRig t;
        t.backend.type(base + "abc" + c.edit + "<Enter>");
        t.con.Locate(c.row, 1);
        std::string got;
        try {
            got = t.con.PromptLine("");
        } catch (const ScriptEnd&) {
        }
        std::string what = std::to_string(c.row) + c.edit;
        std::string answer = base + c.tail;
        EXPECT_EQ(got, answer) << what;
        EXPECT_EQ(t.row(c.echoRow), answer.substr(0, 80)) << what;
        EXPECT_EQ(t.row(c.echoRow + 1), c.nextRow) << what;
    }
}

// A prompt given a field end, on a row whose every cell holds '#' beforehand: what the
// answer leaves on the screen, the cursor and what it returns.
struct FieldRun {
    Screen screen;
    std::string answer;
    bool finished = false;
};

FieldRun promptInField(const std::string& keys, std::optional<int> fieldEnd) {
    ConsoleRig t;
    t.con.Locate(22, 1);
    t.con.PrintText(std::string(80, '#'), false);
    t.con.Locate(22, 31);
    t.backend.type(keys);
    FieldRun run;
    try {
        run.answer = t.con.PromptLine("Filename:", fieldEnd);
        run.finished = true;
    } catch (const ScriptEnd&) {
    }
    run.screen = t.con.screen();
    return run;
}

std::string cellsOf(const Screen& screen, int row, int from, int to) {
    std::string bytes;
    for (int c = from; c <= to; ++c) bytes.push_back(static_cast<char>(screen.at(row, c).ch));
    return bytes;
}

TEST(Prompt, AnAnswerScrollsWithinItsFieldAndNeverWritesPastIt) {
    // "Filename:" at column 31: the answer's field is columns 40 to 57, 18 cells, of which
    // at most 17 show characters so that the cursor stays in the field.
    const std::string abc = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";  // 40 characters
    struct Case {
        std::string keys;  // typed, without Enter
        std::string field;  // columns 40..57 afterwards
        int cursorCol;
    };
    const Case cases[] = {
        {"abc", "abc" + std::string(15, '#'), 43},
        {abc.substr(0, 17), abc.substr(0, 17) + "#", 57},
        {abc.substr(0, 18), abc.substr(1, 17) + "#", 57},
        {abc, abc.substr(23) + "#", 57},
        // Backspace brings the start back into view; cells the answer left are blanked.
        {abc + std::string(25, '\b'), abc.substr(0, 15) + "  #", 55},
        {abc + "<Esc>", std::string(17, ' ') + "#", 40},
        {abc + "<Esc>xy", "xy" + std::string(15, ' ') + "#", 42},
    };
    for (const Case& c : cases) {
        std::string keys;
        for (char ch : c.keys) keys += ch == '\b' ? std::string("<BS>") : std::string(1, ch);
        const FieldRun run = promptInField(keys, 57);
        EXPECT_EQ(cellsOf(run.screen, 22, 1, 39), std::string(30, '#') + "Filename:") << c.keys;
        EXPECT_EQ(cellsOf(run.screen, 22, 40, 57), c.field) << c.keys;
        EXPECT_EQ(cellsOf(run.screen, 22, 58, 80), std::string(23, '#')) << c.keys;
        for (int r : {21, 23, 24}) EXPECT_EQ(cellsOf(run.screen, r, 1, 80), std::string(80, ' '));
        EXPECT_EQ(std::make_pair(run.screen.cursorRow, run.screen.cursorCol),
                  std::make_pair(22, c.cursorCol))
            << c.keys;
    }
}

TEST(Prompt, AFieldChangesNeitherTheAnswerNorTheScreenOfAnAnswerThatFits) {
    const std::string answers[] = {
        "", "a", "  padded  ", "\"quoted, kept\"", std::string(17, 'x'), "ab<BS>c<Esc>d",
        std::string(40, 'y'), std::string(300, 'z') + "<Enter>ok", "a,b<Enter>ok"};
    for (const std::string& typed : answers) {
        const FieldRun plain = promptInField(typed + "<Enter>", std::nullopt);
        const FieldRun field = promptInField(typed + "<Enter>", 57);
        ASSERT_TRUE(plain.finished && field.finished) << typed;
        EXPECT_EQ(field.answer, plain.answer) << typed;
        // What the answer shows in the field (17 characters at most) is the same screen.
        const bool fits = typed.size() < 18 && typed.find(',') == std::string::npos;
        if (fits) {
            EXPECT_EQ(field.screen.cells, plain.screen.cells) << typed;
            EXPECT_EQ(std::make_pair(field.screen.cursorRow, field.screen.cursorCol),
                      std::make_pair(plain.screen.cursorRow, plain.screen.cursorCol))
                << typed;
        }
    }
    // A number prompt's field, as beside a later prompt: its digits stay left of column 50.
    ConsoleRig t;
    t.con.Locate(5, 30);
    t.backend.type(std::string(30, '0') + "1000<Enter>");
    float got = 0;
    try {
        got = t.con.PromptNumber("Start Number:", 49);
    } catch (const ScriptEnd&) {
    }
    EXPECT_FLOAT_EQ(got, 1000.0f);
    EXPECT_EQ(t.row(5), std::string(29, ' ') + "Start Number:001000");
    EXPECT_EQ(t.row(6), "");
}

TEST(Prompt, AFieldOnTheLastColumnsKeepsTheRowsBelowAndNeverScrolls) {
    ConsoleRig t;
    t.con.Locate(23, 1);
    t.con.PrintText("below", false);
    t.con.Locate(22, 50);
    t.backend.type(std::string(100, 'q') + "<Enter>");
    std::string got;
    try {
        got = t.con.PromptLine("Q:", 80);
    } catch (const ScriptEnd&) {
    }
    EXPECT_EQ(got, std::string(100, 'q'));
    EXPECT_EQ(t.row(22), std::string(49, ' ') + "Q:" + std::string(28, 'q'));
    EXPECT_EQ(t.row(23), "below");
    EXPECT_EQ(t.row(1), "");
}

TEST(Mouse, DropMouseReportsKeepsTheKeysInOrder) {
    ConsoleRig t;
    t.backend.typeAhead("a<Click:5,10>b<Drag:6,11><Release:6,11>cd");
    // A loop that only idles files each key and report in the key buffer.
    while (t.con.bufferedKeys() < 7) t.con.Idle();
    t.con.DropMouseReports();
    std::string got;
    while (auto key = t.con.PollInput()) got += key->isMouse() ? std::string("<mouse>") : key->text;
    EXPECT_EQ(got, "abcd");
}

// Sequential files in a scratch directory of their own.
class ConsoleFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "glyph-con-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    static std::string slurp(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::filesystem::path dir_;
    VirtualBackend backend;
    Console con{backend};
};

TEST_F(ConsoleFiles, WritingThroughALinkEmptiesAndWritesTheFileItNames) {
    std::ofstream(path("target"), std::ios::binary) << "old contents\r\n";
    std::filesystem::create_symlink("target", path("link"));
    con.FileOpenOutput(path("link"));
    con.FileWriteLine("new");
    con.FileClose();
    EXPECT_TRUE(std::filesystem::is_symlink(path("link")));
    EXPECT_EQ(slurp(path("target")), "new\r\n");
    EXPECT_EQ(slurp(path("link")), "new\r\n");
}

TEST_F(ConsoleFiles, SpecialFilesAreRefusedAndLeftAlone) {
    ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
    try {
        con.FileOpenOutput(path("pipe"));
        con.FileWriteLine("x");
        con.FileClose();
        ADD_FAILURE() << "writing a named pipe was not refused";
    } catch (const FileFailure&) {
    }
    struct stat st {};
    ASSERT_EQ(lstat(path("pipe").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));  // not replaced by a plain file
    // A device never ends its first line: reading it would never finish.
    EXPECT_THROW(con.FileOpenInput("/dev/zero"), FileFailure);
}

}  // namespace
}  // namespace glyph
