#pragma once
// A fresh editor on the virtual console, driven by keys in readable notation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "console/virtual_backend.h"
#include "editor/editor.h"

namespace glyph::test {

struct Rig {
    VirtualBackend backend;
    Console con{backend};
    Editor ed{con};
    bool exited = false;

    // The editor as after start-up: empty design, editor keys installed.
    Rig() {
        ed.InitEditorState();
        ed.InstallKeyTable();
        ed.NoteFreshStart(true);
    }

    // Types the keys one at a time, each when the editor waits, and runs the editor
    // until they are used up.
    Rig& keys(std::string_view notation) {
        backend.type(notation);
        drive();
        return *this;
    }
    // The keys already waiting together when the editor next waits.
    Rig& ahead(std::string_view notation) {
        backend.typeAhead(notation);
        drive();
        return *this;
    }
    void drive() {
        try {
            while (true) {
                try {
                    ed.EditorLoop();
                } catch (const Restart&) {
                    ed.InitEditorState();
                    ed.InstallKeyTable();
                    ed.NoteFreshStart(false);
                }
            }
        } catch (const ScriptEnd&) {
        } catch (const ExitProgram&) {
            exited = true;
        }
    }

    // Puts UTF-8 rows into the design from row 1 on, padded to 80, and redraws.
    Rig& design(const std::vector<std::string>& rows, int firstRow = 1) {
        for (size_t i = 0; i < rows.size(); ++i) setRow(firstRow + static_cast<int>(i), rows[i]);
        ed.doc.LastDesign = ed.doc.ScreenLines;  // the starting design, not a change to undo
        ed.RedrawScreen();
        return *this;
    }
    void setRow(int r, const std::string& utf8) {
        std::string row = cp437::fromUtf8(utf8);
        row.resize(80, ' ');
        ed.doc.ScreenLines.setRow(r, row);
    }
    Rig& at(int row, int col) {
        ed.CursorRow = row;
        ed.CursorCol = col;
        con.Locate(row, col);
        return *this;
    }

    // Design row r as UTF-8 with trailing blanks removed.
    std::string row(int r) const { return trimmed(cp437::toUtf8(ed.doc.ScreenLines.row(r))); }
    // Display row r as UTF-8 with trailing blanks removed.
    std::string screenRow(int r) const { return trimmed(con.rowText(r)); }
    std::pair<int, int> cursor() const { return {ed.CursorRow, ed.CursorCol}; }
    std::pair<int, int> consoleCursor() const {
        return {con.screen().cursorRow, con.screen().cursorCol};
    }
    // True when display rows 1..24 show exactly the design.
    bool displayMatchesDesign() const {
        for (int r = 1; r <= 24; ++r) {
            for (int c = 1; c <= 80; ++c) {
                if (con.screen().at(r, c).ch != static_cast<uint8_t>(ed.doc.ScreenLines.at(r, c))) {
                    return false;
                }
            }
        }
        return true;
    }
    bool designBlank() const { return ed.doc.ScreenLines.blank(); }

    static std::string trimmed(std::string s) {
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
};

}  // namespace glyph::test
