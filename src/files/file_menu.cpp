// The file menu: save, load, directory listing and its help page.
#include "editor/editor.h"

namespace glyph {

void Editor::OpenFileMenu() {}
void Editor::ShowFileHelp() {}
void Editor::SaveScreenFile() {}
void Editor::LoadScreenFile() {}
void Editor::ShowDirectory() {}
void Editor::LeaveFileMenu() {}
std::string Editor::FileNameBox() { return {}; }

}  // namespace glyph
