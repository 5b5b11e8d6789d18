// Writes a PNG picture of the editor's screen with a design loaded: the picture of the
// program itself that the README shows. Usage: editor_picture DESIGN OUT.png [FONT]
#include <cstdio>
#include <exception>
#include <memory>

#include "console/text_file.h"
#include "editor_screen.h"
#include "picture/picture.h"
#include "picture/psf_font.h"

int main(int argc, char** argv) {
    using namespace glyph;
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: editor_picture DESIGN OUT.png [FONT]\n");
        return 2;
    }
    try {
        auto font = picture::PsfFont::load(argc == 4 ? argv[3] : picture::kDefaultFontPath);
        Screen screen = picture::editorScreenShowing(argv[1]);
        auto image = picture::drawCells(picture::screenCells(screen), Screen::kCols, font);
        auto file = TextFile::openOutput(argv[2]);
        file->writeBytes(picture::encodePng(image));
        file->close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "editor_picture: %s\n", e.what());
        return 1;
    }
    return 0;
}
