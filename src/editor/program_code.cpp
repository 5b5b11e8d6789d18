// The design written out as numbered program source lines.
#include "editor/editor.h"
#include "files/file_output.h"
#include "files/program_code_text.h"

namespace glyph {

namespace {
bool isYes(const std::string& answer) {
    return answer == "y" || answer == "Y";
}

// Each answer stays on its prompt's row: to the row's end, or for the start number, to
// the column before "Increment:".
constexpr int kRowEnd = Screen::kCols;
constexpr int kIncrementCol = 50;
}  // namespace

void Editor::WriteProgramCode() {
    programCode.NumberLines = 0;
    con.ClearScreen();
    con.Locate(5, 5, true, 7, 7);
    if (isYes(con.PromptLine("Number Lines (y/n):", kRowEnd))) {
        programCode.NumberLines = 1;
        con.Locate(5, 30, true, 7, 7);
        programCode.LineNumber = con.PromptNumber("Start Number:", kIncrementCol - 1);
        con.Locate(5, kIncrementCol, true, 7, 7);
        programCode.LineIncrement = con.PromptNumber("Increment:", kRowEnd);
    }
    con.Locate(7, 5, false);
    con.PrintText("DO NOT ENTER QUOTES for the following 2 questions", true);
    con.Locate(8, 5, true, 7, 7);
    programCode.LineBegin = con.PromptLine("Begin Lines with:", kRowEnd);
    con.Locate(9, 5, true, 7, 7);
    programCode.LineEnd = con.PromptLine("End Lines with:", kRowEnd);
    con.Locate(11, 5, true, 7, 7);
    const std::string quoted = con.PromptLine("Does Screen Line Need to be Quoted (y/n):", kRowEnd);
    programCode.QuoteRows = isYes(quoted) ? 1 : 0;
    if (programCode.QuoteRows == 1) {
        programCode.LineBegin += '"';
        programCode.LineEnd.insert(0, 1, '"');
    }
    // The quotes are part of programCode.LineBegin and programCode.LineEnd now, so the lines add none of their own.
    programCode.CodeLines = programCodeLines(
        doc.ScreenLines, {programCode.NumberLines == 1, programCode.LineNumber, programCode.LineIncrement, programCode.LineBegin, programCode.LineEnd, false});

    std::string name = FileNameBox();
    if (!name.empty()) {
        con.Locate(22, 31, false);
        con.PrintText("Saving  ", false);
        // A refused file shows its reason and leaves any earlier file as it was.
        WriteFileOrReport(systemFileName(name), fileLines(programCode.CodeLines));
    }
    ReturnToEditor();
}

}  // namespace glyph
