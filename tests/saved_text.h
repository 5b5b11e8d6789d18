#pragma once
// Expected text kept in files under tests/: screens in tests/screens/<name>.txt and the
// case folders of tests/cases/. Each file holds rows of UTF-8 text, trailing blanks
// removed, one per line. With GLYPH_GENERATE=1 in the environment the checks write the
// text they were given to the file instead of comparing, after a deliberate change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"

namespace glyph::test {

// True when the checks write their files instead of comparing.
inline bool generating() {
    const char* value = std::getenv("GLYPH_GENERATE");
    return value != nullptr && std::string(value) == "1";
}

// A path under the source tree's tests/ folder.
inline std::filesystem::path testsPath(const std::string& relative) {
    return std::filesystem::path(GLYPH_SOURCE_DIR) / "tests" / relative;
}

// The lines of a text file without their line ends; nothing when it cannot be read.
inline std::optional<std::vector<std::string>> readLines(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Writes `lines` to `path`, each ended by a line feed.
inline void writeLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines) out << line << '\n';
}

// A report of the rows that differ, in the manner of a unified diff: each differing row
// as `-` (the file) and `+` (what the program shows), with its row number.
inline std::string rowDiff(const std::vector<std::string>& expected,
                           const std::vector<std::string>& actual) {
    std::ostringstream out;
    for (size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const std::string want = i < expected.size() ? expected[i] : "";
        const std::string got = i < actual.size() ? actual[i] : "";
        if (want == got) continue;
        out << "@@ row " << i + 1 << " @@\n-" << want << "\n+" << got << "\n";
    }
    return out.str();
}

// Compares `actual` (the rows, trailing blanks removed) with the file at `path`, which may
// leave out blank rows at its end; under GLYPH_GENERATE=1 writes `actual` there instead.
inline void expectLinesInFile(const std::filesystem::path& path,
                              const std::vector<std::string>& actual) {
    if (generating()) {
        static std::set<std::string> written;  // each file is named once, however often written
        writeLines(path, actual);
        if (written.insert(path.string()).second) std::cout << "wrote " << path.string() << "\n";
        return;
    }
    auto expected = readLines(path);
    if (!expected) {
        ADD_FAILURE() << "cannot read " << path.string()
                      << " (GLYPH_GENERATE=1 writes it from the program)";
        return;
    }
    if (expected->size() > actual.size()) {
        ADD_FAILURE() << path.string() << " has " << expected->size() << " rows, more than "
                      << actual.size();
        return;
    }
    expected->resize(actual.size());
    const std::string diff = rowDiff(*expected, actual);
    if (!diff.empty()) ADD_FAILURE() << "--- " << path.string() << "\n+++ the program\n" << diff;
}

// Display rows 1..25 as UTF-8, trailing blanks removed.
inline std::vector<std::string> trimmedDisplayRows(const Console& con) {
    std::vector<std::string> rows;
    for (int r = 1; r <= 25; ++r) rows.push_back(Rig::trimmed(con.rowText(r)));
    return rows;
}

// The saved screen tests/screens/<name>.txt.
inline std::filesystem::path screenPath(const std::string& name) {
    return testsPath("screens/" + name + ".txt");
}

// Checks display rows 1..25 seen earlier (trailing blanks removed) against the saved
// screen `name`.
inline void expectScreenRows(const std::vector<std::string>& rows, const std::string& name) {
    SCOPED_TRACE("saved screen " + name);
    expectLinesInFile(screenPath(name), rows);
}

// Checks that the whole display (25 rows) is the saved screen `name`.
inline void expectScreen(const Console& con, const std::string& name) {
    expectScreenRows(trimmedDisplayRows(con), name);
}
inline void expectScreen(const Rig& rig, const std::string& name) {
    expectScreen(rig.con, name);
}

// Row r (1..25) of the saved screen `name`; empty when the file leaves it out.
inline std::string savedScreenRow(const std::string& name, int r) {
    auto rows = readLines(screenPath(name));
    if (!rows) ADD_FAILURE() << "cannot read " << screenPath(name).string();
    return rows && static_cast<size_t>(r) <= rows->size() ? (*rows)[static_cast<size_t>(r - 1)]
                                                          : "";
}

}  // namespace glyph::test
