// The emergency save writes a new file and never replaces one.
#include "files/rescue.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "harness.h"
#include "support/temp_dir.h"

namespace glyph::test {
namespace {

namespace fs = std::filesystem;

// Because "glyphoramascope.save" already exists, the first call must take the suffix .1 and the
// second .2, and the older file keeps its bytes.
TEST(Rescue, WritesTheDesignAsAScreenFileUnderAFreshName) {
    TempDir dir;
    Rig rig;
    rig.design({"Menu", "", "╔═╗"});
    std::ofstream(dir.path / "glyphoramascope.save") << "older rescue";
    auto first = writeRescueFile(rig.ed.doc.ScreenLines, dir.path.string());
    auto second = writeRescueFile(rig.ed.doc.ScreenLines, dir.path.string());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(fs::path(*first).filename(), "glyphoramascope.save.1");
    EXPECT_EQ(fs::path(*second).filename(), "glyphoramascope.save.2");
    EXPECT_EQ(slurp(dir.path / "glyphoramascope.save"), "older rescue");
    std::string bytes = slurp(*first);
    // Each of the 24 rows is 80 columns plus CR LF, so the file is 24 × 82 = 1968 bytes and row 3
    // starts at byte 2 × 82 = 164, where each box character is one byte.
    ASSERT_EQ(bytes.size(), 1968u);
    EXPECT_EQ(bytes.substr(0, 82), "Menu" + std::string(76, ' ') + "\r\n");
    EXPECT_EQ(bytes.substr(164, 3), "\xc9\xcd\xbb");
}

// The Rig starts with a blank design: no file may appear and the call returns empty.
TEST(Rescue, NothingIsWrittenForABlankDesign) {
    TempDir dir;
    Rig rig;
    EXPECT_FALSE(writeRescueFile(rig.ed.doc.ScreenLines, dir.path.string()));
    EXPECT_TRUE(fs::is_empty(dir.path));
}

TEST(Rescue, FallsBackToHomeWhenTheDirectoryCannotBeWritten) {
    TempDir dir, home;
    Rig rig;
    rig.design({"x"});
    // A path below a regular file cannot be created, not even by root.
    std::ofstream(dir.path / "plain") << "";
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    // HOME is pointed at a second scratch directory and put back straight after the call, before
    // any assertion can end the test early.
    setenv("HOME", home.path.c_str(), 1);
    auto path = writeRescueFile(rig.ed.doc.ScreenLines, (dir.path / "plain").string());
    setenv("HOME", oldHome.c_str(), 1);
    ASSERT_TRUE(path);
    EXPECT_EQ(fs::path(*path).parent_path(), home.path);
}

}  // namespace
}  // namespace glyph::test
