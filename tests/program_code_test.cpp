// Program-code lines: the number text and the frame around every design row.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "files/number_text.h"
#include "files/program_code_text.h"

namespace glyph {
namespace {

TEST(NumberText, SignPositionSevenDigitsPlainAndExponentForms) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, " 0"},
        {-0.0f, " 0"},
        {1.0f, " 1"},
        {100.0f, " 100"},
        {1000.0f, " 1000"},
        {2.5f, " 2.5"},
        {0.5f, " .5"},
        {-0.5f, "-.5"},
        {0.001f, " .001"},
        {0.1f, " .1"},  // the float is 0.100000001...: seven digits drop the tail
        {0.000123f, " .000123"},
        {1e-7f, " .0000001"},  // the smallest power still shown plainly
        {1.5e-7f, " 1.5E-07"},
        {1.5e-8f, " 1.5E-08"},
        {-3.0f, "-3"},
        {123.456f, " 123.456"},
        {1.0f / 3.0f, " .3333333"},
        {2.0f / 3.0f, " .6666667"},
        {1234567.0f, " 1234567"},
        {9999999.0f, " 9999999"},
        {1234568.5f, " 1234569"},  // an exact half rounds up, not to the even digit
        {1e7f, " 1E+07"},
        {10000001.0f, " 1E+07"},  // exact in single precision; seven digits round it away
        {12345678.0f, " 1.234568E+07"},
        {-12345678.0f, "-1.234568E+07"},
        {99999999.0f, " 1E+08"},  // the rounding carries into a new leading digit
        {16777217.0f, " 1.677722E+07"},
        {3.4028235e38f, " 3.402823E+38"},
        {1.4e-45f, " 1.401298E-45"},  // the smallest single-precision value
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatNumber(c.value), c.text) << "value " << c.value;
    }
}

TEST(NumberText, ValuesOutsideTheNumbersStillGiveText) {
    EXPECT_EQ(formatNumber(std::numeric_limits<float>::infinity()), " Inf");
    EXPECT_EQ(formatNumber(-std::numeric_limits<float>::infinity()), "-Inf");
    EXPECT_EQ(formatNumber(std::numeric_limits<float>::quiet_NaN()), " NaN");
}

Design designWith(std::initializer_list<std::pair<int, std::string>> rows) {
    Design design;
    for (const auto& [r, text] : rows) design.setRow(r, text);
    return design;
}

TEST(ProgramCodeLines, WorkedExampleNumberedQuotedWithBeginText) {
    auto design = designWith({{1, "Menu"}, {24, "last"}});
    ProgramCodeOptions o{true, 1000, 10, "PRINT", "", true};
    auto lines = programCodeLines(design, o);
    EXPECT_EQ(lines[0], " 1000 PRINT\"Menu" + std::string(75, ' ') + "\"");
    EXPECT_EQ(lines[0].size(), 92u);
    EXPECT_EQ(lines[1], " 1010 PRINT\"" + std::string(79, ' ') + "\"");
    EXPECT_EQ(lines[23], " 1230 PRINT\"last" + std::string(75, ' ') + "\"");
}

TEST(ProgramCodeLines, NumberSequencesInSinglePrecision) {
    struct Case {
        float start, step;
        std::vector<std::pair<int, std::string>> expected;  // line (1-based), its number text
    };
    const Case cases[] = {
        {10, 10, {{1, " 10"}, {2, " 20"}, {3, " 30"}, {24, " 240"}}},
        {0, 0, {{1, " 0"}, {2, " 0"}, {24, " 0"}}},
        {-5, 1, {{1, "-5"}, {5, "-1"}, {6, " 0"}, {7, " 1"}, {24, " 18"}}},
        {1, 0.5f, {{1, " 1"}, {2, " 1.5"}, {3, " 2"}, {4, " 2.5"}, {24, " 12.5"}}},
        {0.001f, 0.001f, {{1, " .001"}, {2, " .002"}, {10, " .01"}}},
        // The float sum drifts (0.1 * 10 is 1.0000001), seven digits hide the drift.
        {0, 0.1f, {{11, " 1"}, {24, " 2.3"}}},
        {10000000, 1, {{1, " 1E+07"}, {2, " 1E+07"}, {24, " 1.000002E+07"}}},
        {9999990, 1, {{1, " 9999990"}, {10, " 9999999"}, {11, " 1E+07"}, {12, " 1E+07"}}},
        // Above 2^24 adding one no longer changes a single-precision number.
        {16777216, 1, {{1, " 1.677722E+07"}, {24, " 1.677722E+07"}}},
    };
    for (const auto& c : cases) {
        auto lines = programCodeLines(designWith({}), {true, c.start, c.step, "", "", false});
        for (const auto& [k, number] : c.expected) {
            EXPECT_EQ(lines[static_cast<size_t>(k - 1)], number + " " + std::string(79, ' '))
                << "start " << c.start << " step " << c.step << " line " << k;
        }
    }
}

TEST(ProgramCodeLines, FramesWithoutNumbers) {
    std::string full(80, 'x');
    full[79] = 'Z';  // column 80 is never written
    auto design = designWith({{1, full}, {2, "say \"hi\", then"}});
    struct Case {
        ProgramCodeOptions options;
        std::string line1, line2, line3;
    };
    const std::string blanks(79, ' ');
    const std::string row2 = "say \"hi\", then" + std::string(65, ' ');
    const Case cases[] = {
        {{false, 0, 0, "", "", false}, std::string(79, 'x'), row2, blanks},
        {{false, 0, 0, "", "", true},
         "\"" + std::string(79, 'x') + "\"",
         "\"" + row2 + "\"",
         "\"" + blanks + "\""},
        {{false, 7, 7, "PRINT ", ";", false},
         "PRINT " + std::string(79, 'x') + ";",
         "PRINT " + row2 + ";",
         "PRINT " + blanks + ";"},
        {{false, 0, 0, "DATA ", "", true},
         "DATA \"" + std::string(79, 'x') + "\"",
         "DATA \"" + row2 + "\"",
         "DATA \"" + blanks + "\""},
    };
    for (const auto& c : cases) {
        auto lines = programCodeLines(design, c.options);
        EXPECT_EQ(lines[0], c.line1);
        EXPECT_EQ(lines[1], c.line2);  // quotes inside the row go out unchanged
        EXPECT_EQ(lines[2], c.line3);  // blank rows are written too
        EXPECT_EQ(lines[23], lines[2]);
    }
}

}  // namespace
}  // namespace glyph
