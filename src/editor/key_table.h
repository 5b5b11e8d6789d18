#pragma once
// Key tables: every key a mode answers, one row each, as constant data. One installer
// puts a table in force (soft-key labels, trap definitions, enabling, handlers), and the
// editor's idle loop looks up the keys it polls in the same table.
#include <cstdint>
#include <span>
#include <string>

#include "console/console.h"
#include "console/key.h"

namespace glyph {

class Editor;

// The groups the keys are listed in, in the order of every listing.
enum class KeyGroup : uint8_t {
    FunctionKeys,
    Moving,
    Boxes,
    Editing,
    Centring,
    UndoSaving,
    Blocks,
    Colour,
    Help,
    LineDraw,
    Junctions,
    FileMenu,
    CharacterMenu,
    Mouse,
    AltDigits,
};
inline constexpr int kKeyGroups = 15;
// The heading of a group in the listings.
const char* keyGroupName(KeyGroup group);

// What a key does, for the listings: the group, the key's name, a user's words for what
// it does, and whether the F1 page (or the help page of the mode it belongs to) lists it.
struct KeyAbout {
    KeyGroup group;
    const char* does;
    bool onHelpPage;
};

// How a row's key reaches its command.
enum class KeyRoute : uint8_t {
    Trap,      // a trap key (`trap` 1..25): runs at the console's next boundary
    Extended,  // polled by the mode's loop: a zero byte and the extended code `scan`
    Character  // polled by the mode's loop: the one-byte character `scan`
};

struct KeyTrapRow {
    KeyRoute route;
    int trap;           // 1..25 for KeyRoute::Trap, else 0
    const char* label;  // the soft-key label of F1..F10 ("" for none); nullptr: not an F key
    const char* (*labelOf)(const Editor&);  // a label made from the mode's state, or nullptr
    uint8_t shift;                    // for trap keys 15..25: the shift state they need
    uint8_t scan;                     // 15..25: the scan code; polled keys: their code
    const char* name;                 // as the help texts name the key
    void (*command)(Editor&);         // nullptr: the key is taken and dropped
    KeyAbout about;                   // what the listings say of it
};

// A way in that no key table holds (the mouse, the Alt+digit keys, the junction keys):
// described for the listings only.
struct KeyNote {
    const char* name;
    KeyAbout about;
};

using KeyTrapTable = std::span<const KeyTrapRow>;

// The tables of the modes.
KeyTrapTable mainEditorKeys();
KeyTrapTable lineDrawKeys();         // the line draw mode but its arrows
KeyTrapTable lineDrawPenUpKeys();    // its arrows while the pen is up: they move
KeyTrapTable lineDrawPenDownKeys();  // its arrows while the pen is down: they draw
KeyTrapTable fileMenuKeys();
KeyTrapTable characterMenuKeys();

// The inputs no table holds, for the listings.
std::span<const KeyNote> keyNotes();

// Switches on the trap keys of `table`.
void enableTraps(Console& con, KeyTrapTable table);

// The row of `table` that the polled key `key` selects, or nullptr.
const KeyTrapRow* polledRow(KeyTrapTable table, const std::string& key);

// The soft-key labels of the editor's toggles and the line draw mode. A label names what
// its key does next.
inline constexpr const char* kGraphicsOffLabel = "GRPH";  // F8: text keys; switches to graphics
inline constexpr const char* kGraphicsOnLabel = "TEXT";   // F8: graphics keys; back to text
inline constexpr const char* kPenUpLabel = "P-Dn";        // F3: the pen is up; lowers it
inline constexpr const char* kPenDownLabel = "P-Up";      // F3: the pen is down; lifts it
inline constexpr const char* kSingleLineLabel = "Sngl";   // F2: single lines are drawn
inline constexpr const char* kDoubleLineLabel = "Dbl";    // F2: double lines are drawn

}  // namespace glyph
