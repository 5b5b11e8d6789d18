// A long run of seeded random keys through the whole editor and every sub-screen.
#include <filesystem>
#include <random>

#include "harness.h"
#include "support/random_keys.h"

namespace glyph::test {
namespace {

namespace fs = std::filesystem;

TEST(Soak, HundredThousandRandomKeysKeepEveryInvariant) {
    // Saves and directory listings happen at random: run in a scratch directory.
    std::string tmpl = (fs::temp_directory_path() / "glyph-soak-XXXXXX").string();
    fs::path dir = mkdtemp(tmpl.data());
    fs::path old = fs::current_path();
    fs::current_path(dir);

    Rig rig;
    std::mt19937 rng(20261212);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<Key> script;
    for (int i = 0; i < 100000; ++i) script.push_back(keyFromByte(static_cast<uint8_t>(byte(rng))));
    rig.backend.type(script);
    std::string broken;
    long checks = 0;
    rig.backend.onWait = [&] {
        ++checks;
        if (broken.empty()) broken = brokenInvariant(rig.ed);
    };
    // F10 answered "y" ends the program: start it again until the keys are used up.
    while (!rig.backend.scriptDone()) {
        rig.exited = false;
        rig.drive();
        if (rig.exited) {
            rig.ed.InitEditorState();
            rig.ed.InstallKeyTable();
            rig.ed.NoteFreshStart(false);
        }
    }
    EXPECT_EQ(broken, "");
    EXPECT_GT(checks, 1000);
    // However the run ended, a redraw shows exactly the design.
    rig.ed.RedrawScreen();
    EXPECT_TRUE(rig.displayMatchesDesign());
    EXPECT_EQ(brokenInvariant(rig.ed), "");

    fs::current_path(old);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace glyph::test
