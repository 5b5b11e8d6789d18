// The undo history: order of undo and redo, runs of typed characters, the saved marker,
// and the memory bound.
#include "design/history.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <string>
#include <vector>

namespace glyph::test {
namespace {

// One step of a script: 't' types a character (joins a run), 'c' is any other command
// that puts a character, 'm' a command that changes nothing (a cursor move), 'n' is a
// fresh start (blanks the design), 'u' undo, 'r' redo, 'U' and 'R' undo and redo recorded
// afterwards like any other command, 's' marks the design saved.
struct Op {
    // The script letter picks the branch in apply; row and col set the cursor for every kind that
    // reaches the end of apply, so 'n' and a bare 'm' leave the cursor at the default 1,1 unless
    // given a place.
    char kind;
    int row = 1, col = 1;
    char ch = ' ';
};

// A design, the cursor and the bells as an editor driving the history would have them.
struct EditorRun {
    History history;
    Design design;
    Place cursor;
    int bells = 0;

    void apply(const Op& op) {
        // The copy is taken before any branch runs, so record can compare old and new; for 'U' and
        // 'R' it is the design before the jump, which makes the recorded step go from there to the
        // restored design.
        Design before = design;
        switch (op.kind) {
            case 't':
            // 't' and 'c' write the cell the same way; they differ only in the last argument to
            // record at the end, which lets a typed character join a run.
            case 'c': design.set(op.row, op.col, static_cast<uint8_t>(op.ch)); break;
            case 'n': design = Design(); break;
            // Nothing changes, but the cursor still moves and record still gets two equal designs;
            // the cases expect this to end a typing run and to add nothing that undo could reach.
            case 'm': break;
            case 'u':
            case 'r':
            case 'U':
            case 'R': {
                bool back = op.kind == 'u' || op.kind == 'U';
                auto step = back ? history.undo(design) : history.redo(design);
                // An empty step means there is nothing left to undo or redo; the bell is counted
                // and the design and cursor stay as they were.
                if (!step) {
                    ++bells;
                    return;
                }
                design = step->design;
                // The cursor goes to the place stored with the step; the first case undoes the
                // change made at 3,7 and expects the cursor at 3,7.
                cursor = step->at;
                // The cases expect these records to leave the history as it was: c a, c b, U, U,
                // R, R, U, c k and three u end on a blank design with one bell.
                if (op.kind == 'U' || op.kind == 'R') history.record(before, design, cursor, false);
                return;
            }
            // Returning here skips the cursor update and record, so saving is neither a move nor a
            // change.
            case 's': history.markSaved(design); return;
        }
        cursor = {op.row, op.col};
        history.record(before, design, cursor, op.kind == 't');
    }
};

// The cells that are not blank, as "row,col:char" in reading order.
std::string cells(const Design& d) {
    // Example: a at 1,1 and b at 2,2 give "1,1:a 2,2:b"; the out.empty() test keeps a leading
    // space away, and a blank design gives "".
    std::string out;
    for (int r = 1; r <= Design::kRows; ++r) {
        for (int c = 1; c <= Design::kCols; ++c) {
            if (d.at(r, c) == ' ') continue;
            out += (out.empty() ? "" : " ") + std::to_string(r) + "," + std::to_string(c) + ":" +
                   static_cast<char>(d.at(r, c));
        }
    }
    return out;
}

struct Case {
    const char* name;
    std::vector<Op> ops;
    std::string cells;
    Place cursor;
    int bells;
    bool modified;
};

TEST(History, UndoAndRedoFollowTheChangesInOrder) {
    const Case cases[] = {
        {"undo gives back the design before the last change, cursor where it was made",
         {{'c', 1, 1, 'a'}, {'c', 3, 7, 'b'}, {'u'}},
         "1,1:a",
         {3, 7},
         0,
         true},
        {"undo twice and redo once",
         {{'c', 1, 1, 'a'}, {'c', 1, 2, 'b'}, {'u'}, {'u'}, {'r'}},
         "1,1:a",
         {1, 1},
         0,
         true},
        {"redo after undo brings the change back",
         {{'c', 1, 1, 'a'}, {'c', 2, 2, 'b'}, {'u'}, {'u'}, {'r'}, {'r'}},
         "1,1:a 2,2:b",
         {2, 2},
         0,
         true},
        {"a new change forgets what could be redone",
         {{'c', 1, 1, 'a'}, {'u'}, {'c', 1, 3, 'x'}, {'r'}},
         "1,3:x",
         {1, 3},
         1,
         true},
        {"a run of typed characters is one change",
         {{'t', 1, 1, 'a'}, {'t', 1, 2, 'b'}, {'t', 1, 3, 'c'}, {'u'}, {'u'}},
         "",
         {1, 1},
         1,
         false},
        {"another command ends the run",
         {{'t', 1, 1, 'a'}, {'c', 2, 1, 'z'}, {'t', 1, 2, 'b'}, {'t', 1, 3, 'c'}, {'u'}},
         "1,1:a 2,1:z",
         {1, 2},
         0,
         true},
        {"an undo ends the run",
         {{'t', 1, 1, 'a'}, {'u'}, {'t', 1, 1, 'x'}, {'t', 1, 2, 'y'}, {'u'}, {'r'}},
         "1,1:x 1,2:y",
         {1, 1},
         0,
         true},
        {"a run ends at the end of its row",
         {{'t', 1, 80, 'a'}, {'t', 2, 1, 'b'}, {'t', 2, 2, 'c'}, {'u'}},
         "1,80:a",
         {2, 1},
         0,
         true},
        {"a command that changes nothing ends the run",
         {{'t', 1, 1, 'a'}, {'m', 1, 2}, {'t', 1, 2, 'b'}, {'u'}},
         "1,1:a",
         {1, 2},
         0,
         true},
        {"typing a character over itself keeps the run going",
         {{'t', 1, 1, 'a'}, {'t', 1, 2, ' '}, {'t', 1, 3, 'c'}, {'u'}},
         "",
         {1, 1},
         0,
         false},
        {"an undo or redo recorded like a command is not a change",
         {{'c', 1, 1, 'a'},
          {'c', 1, 2, 'b'},
          {'U'},
          {'U'},
          {'R'},
          {'R'},
          {'U'},
          {'c', 2, 2, 'k'},
          {'u'},
          {'u'},
          {'u'}},
         "",
         {1, 1},
         1,
         false},
        {"a fresh start is undone like any change",
         {{'c', 1, 1, 'a'}, {'c', 5, 5, 'q'}, {'n'}, {'u'}},
         "1,1:a 5,5:q",
         {1, 1},
         0,
         true},
        {"a command that changes nothing is not recorded",
         {{'c', 1, 1, ' '}, {'u'}},
         "",
         {1, 1},
         1,
         false},
        {"the bell at both ends",
         {{'u'}, {'c', 4, 4, 'k'}, {'r'}, {'u'}, {'u'}, {'r'}, {'r'}},
         "4,4:k",
         {4, 4},
         4,
         true},
        {"undoing back to the saved design is unchanged",
         {{'c', 1, 1, 'a'}, {'s'}, {'c', 1, 2, 'b'}, {'u'}},
         "1,1:a",
         {1, 2},
         0,
         false},
        {"undoing past the saved design is changed",
         {{'c', 1, 1, 'a'}, {'s'}, {'u'}},
         "",
         {1, 1},
         0,
         true},
    };
    // Every case gets a fresh EditorRun, so no history carries over; SCOPED_TRACE puts the case
    // name on any failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorRun run;
        for (const Op& op : c.ops) run.apply(op);
        EXPECT_EQ(cells(run.design), c.cells);
        EXPECT_EQ(run.cursor, c.cursor);
        EXPECT_EQ(run.bells, c.bells);
        // With no save in the script, a blank design counts as unmodified, as the cases ending
        // with "" and false show.
        EXPECT_EQ(run.history.modified(run.design), c.modified);
    }
}

// The n-th design of a history in which every change rewrites all 24 rows.
Design fullDesign(int n) {
    // Every row holds n, so two consecutive designs differ in all 24 rows; n = 7 gives "7 row 3"
    // in row 3.
    Design d;
    for (int r = 1; r <= Design::kRows; ++r)
        d.setRow(r, std::to_string(n) + " row " + std::to_string(r));
    return d;
}

TEST(History, KeepsOverAThousandOfTheLargestChangesWithinFourMebibytes) {
    constexpr size_t kBudget = 4 * 1024 * 1024;
    constexpr int kChanges = 5000;
    // uordblks is the number of bytes malloc has handed out. The growth is checked only when the
    // heap grew, because memory freed during the run can make the difference negative.
    const size_t heapBefore = mallinfo2().uordblks;
    History history;
    for (int n = 1; n <= kChanges; ++n)
        history.record(fullDesign(n - 1), fullDesign(n), {n % 24 + 1, 1}, false);
    const size_t heapAfter = mallinfo2().uordblks;

    EXPECT_LE(history.bytes(), kBudget);
    if (heapAfter > heapBefore) {
        EXPECT_LE(heapAfter - heapBefore, kBudget) << "heap grown";
    }
    const auto kept = static_cast<int>(history.undoCount());
    EXPECT_GE(kept, 1000);
    // Between 1000 and 4999 kept means the bound drops the oldest changes instead of refusing new
    // ones.
    EXPECT_LT(kept, kChanges) << "the oldest changes are dropped";

    // Every kept change undoes exactly, newest first, and the oldest ones are gone.
    Design d = fullDesign(kChanges);
    // Undo starts from the newest design, and each step must give back fullDesign(n - 1) exactly.
    for (int n = kChanges; n > kChanges - kept; --n) {
        auto step = history.undo(d);
        ASSERT_TRUE(step) << n;
        d = step->design;
        ASSERT_EQ(d, fullDesign(n - 1));
        ASSERT_EQ(step->at, (Place{n % 24 + 1, 1}));
    }
    // Once the kept changes are used up, undo fails, so the dropped changes cannot be reached.
    EXPECT_FALSE(history.undo(d));
    EXPECT_LE(history.bytes(), kBudget);
}

TEST(History, AChangeToOneRowCostsAboutOneRow) {
    History history;
    Design d;
    for (int n = 0; n < 20000; ++n) {
        Design before = d;
        // Cell and character repeat only every 240 and 26 steps; 240 mod 26 is 6, so a cell
        // revisited after 240 steps gets a different letter and every step is a real change.
        d.set(n % 24 + 1, n % 80 + 1, static_cast<uint8_t>('a' + n % 26));
        history.record(before, d, {1, 1}, false);
    }
    EXPECT_EQ(history.undoCount(), 20000u);
    // 200 bytes a change on average is far below the 1920 cells of a whole design.
    EXPECT_LE(history.bytes(), 20000u * 200);
}

}  // namespace
}  // namespace glyph::test
