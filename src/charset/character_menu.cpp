// The character menu and the special box selection.
#include "editor/editor.h"

namespace glyph {

void Editor::OpenCharacterMenu() {}
void Editor::ShowCharacterHelp() {}
void Editor::SelectSpecialBox() {}
void Editor::EditUserBox() {}
std::string Editor::ReadBoxChar(int) { return LastBoxChar; }
void Editor::FinishBoxSelection() {}
void Editor::LeaveCharacterMenu() {}

}  // namespace glyph
