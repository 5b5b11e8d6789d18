#pragma once
// The four directions the cursor and the pen move in, and one step with the editor's wraps.
namespace glyph {

// Numbered as the line draw mode remembers its last direction (0 is none).
enum class Direction { Up = 1, Left = 2, Right = 3, Down = 4 };

// Moves (row, col) one cell. Up and down wrap from row 1 to row 24 and back, keeping the
// column; left and right run on through the neighbouring row, and from the last cell of
// the design to the first.
inline void stepCell(int& row, int& col, Direction direction) {
    switch (direction) {
        case Direction::Up:
            if (--row < 1) row = 24;
            break;
        case Direction::Down:
            if (++row > 24) row = 1;
            break;
        case Direction::Left:
            if (--col < 1) {
                col = 80;
                if (--row < 1) row = 24;
            }
            break;
        case Direction::Right:
            if (++col > 80) {
                col = 1;
                if (++row > 24) row = 1;
            }
            break;
    }
}

}  // namespace glyph
