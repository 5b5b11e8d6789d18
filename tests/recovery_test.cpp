// The recovery copy of a running editor, and how the next editor recovers the copies of
// editors that were killed.
#include "files/recovery.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "design/design.h"
#include "support/temp_dir.h"

namespace glyph::test {
namespace {

namespace fs = std::filesystem;

// A design whose row 1 reads `text`.
Design designOf(const std::string& text) {
    Design d;
    d.setRow(1, text);
    return d;
}

// The names in `dir`, sorted.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// The permission bits of `p`.
unsigned permissionsOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 0777;
}

TEST(RecoveryCopy, IsWrittenAfterChangesAtMostASecondApartAndRemovedWhenNotNeeded) {
    // Each step: milliseconds passed, then 'u' update with the design `text` and whether it
    // differs from its last save, 'f' flush; what the copy holds afterwards ("-" none).
    struct Step {
        int ms;
        char op;
        const char* text;
        bool modified;
        const char* copy;
    };
    const Step steps[] = {
        {0, 'u', "", false, "-"},          // an unchanged design writes nothing
        {0, 'u', "a", true, "a"},          // the first change is written at once
        {500, 'u', "ab", true, "a"},       // half a second later: kept for later
        {0, 'f', "", false, "ab"},         // written before the editor waits for a key
        {0, 'f', "", false, "ab"},         // nothing waits: nothing is written
        {400, 'u', "abc", true, "ab"},     //
        {700, 'u', "abcd", true, "abcd"},  // more than a second since the last write
        {0, 'u', "abcd", true, "abcd"},    //
        {0, 'u', "abcd", false, "-"},      // saved: the copy goes
        {100, 'u', "x", true, "x"},        // changed again: written at once
    };
    TempDir tmp;
    fs::path dir = tmp.path / "state" / "glyphoramascope";
    RecoveryCopy::Clock::time_point now{};
    RecoveryCopy copy(dir.string(), [&] { return now; });
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(1, s.op) + " " + s.text);
        now += std::chrono::milliseconds(s.ms);
        if (s.op == 'u') copy.update(designOf(s.text), s.modified);
        if (s.op == 'f') copy.flush();
        if (std::string(s.copy) == "-") {
            EXPECT_EQ(copy.path(), "");
        } else {
            ASSERT_NE(copy.path(), "");
            EXPECT_EQ(slurp(copy.path()), designOf(s.copy).screenFileBytes());
        }
    }
    EXPECT_EQ(permissionsOf(dir), 0700u);
    EXPECT_EQ(permissionsOf(dir.parent_path()), 0700u);
    EXPECT_EQ(permissionsOf(copy.path()), 0600u);
    EXPECT_EQ(fs::path(copy.path()).filename(),
              "recovery-" + std::to_string(::getpid()) + "-0.scr");
    copy.remove();
    EXPECT_TRUE(fs::is_empty(dir)) << "an orderly way out leaves nothing";
}

TEST(RecoveryCopy, ADirectoryThatCannotBeMadeMeansNoCopy) {
    TempDir tmp;
    std::ofstream(tmp.path / "plain") << "";
    RecoveryCopy copy((tmp.path / "plain" / "glyphoramascope").string());
    copy.update(designOf("x"), true);
    copy.flush();
    EXPECT_EQ(copy.path(), "");
    RecoveryCopy none("");
    none.update(designOf("x"), true);
    EXPECT_EQ(none.path(), "");
}

TEST(RecoveryCopy, StateDirectoryFollowsTheEnvironment) {
    struct Case {
        const char* state;  // nullptr: not set
        const char* home;
        const char* dir;
    };
    const Case cases[] = {
        {"/var/st", "/home/u", "/var/st/glyphoramascope"},
        {"relative/st", "/home/u", "/home/u/.local/state/glyphoramascope"},
        {"", "/home/u", "/home/u/.local/state/glyphoramascope"},
        {nullptr, "/home/u", "/home/u/.local/state/glyphoramascope"},
        {nullptr, nullptr, ""},
    };
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto put = [](const char* name, const std::optional<std::string>& v) {
        if (v) {
            ::setenv(name, v->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    };
    auto oldState = saved("XDG_STATE_HOME"), oldHome = saved("HOME");
    for (const Case& c : cases) {
        put("XDG_STATE_HOME", c.state ? std::optional<std::string>(c.state) : std::nullopt);
        put("HOME", c.home ? std::optional<std::string>(c.home) : std::nullopt);
        EXPECT_EQ(recoveryDir(), c.dir) << (c.state ? c.state : "(unset)");
    }
    put("XDG_STATE_HOME", oldState);
    put("HOME", oldHome);
}

// Another running editor: a child process that keeps a copy of `design` in `dir` until it
// is killed.
struct OtherEditor {
    pid_t pid = -1;
    OtherEditor(const fs::path& dir, const Design& design) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            RecoveryCopy copy(dir.string());
            copy.update(design, true);
            char ok = copy.path().empty() ? 'n' : 'y';
            ssize_t ignored = ::write(ready[1], &ok, 1);
            (void)ignored;
            while (true) ::pause();
        }
        ::close(ready[1]);
        char ok = 0;
        EXPECT_EQ(::read(ready[0], &ok, 1), 1);
        EXPECT_EQ(ok, 'y');
        ::close(ready[0]);
    }
    // Ends the editor as SIGKILL does: no way out is taken, the copy stays.
    void kill() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }
    ~OtherEditor() { kill(); }
};

TEST(RecoverOrphans, TurnsTheCopyOfAKilledEditorIntoARescueFileAndLeavesRunningOnesAlone) {
    TempDir tmp;
    fs::path state = tmp.path / "state", here = tmp.path / "here";
    fs::create_directories(here);
    std::ofstream(here / "glyphoramascope.save") << "an older rescue";
    Design killed = designOf("drawn before the kill \xC9\xCD\xBB");
    killed.set(24, 80, 0xDB);
    OtherEditor other(state, killed);
    RecoveryCopy mine(state.string());
    mine.update(designOf("still being edited"), true);

    EXPECT_TRUE(recoverOrphans(state.string(), here.string()).empty());
    EXPECT_EQ(namesIn(state).size(), 4u) << "both running editors keep their copies";

    other.kill();
    auto rescued = recoverOrphans(state.string(), here.string());
    ASSERT_EQ(rescued.size(), 1u);
    EXPECT_EQ(fs::path(rescued[0]), here / "glyphoramascope.save.1");
    EXPECT_EQ(slurp(rescued[0]), killed.screenFileBytes());
    EXPECT_EQ(slurp(here / "glyphoramascope.save"), "an older rescue");
    std::string mineName = fs::path(mine.path()).filename();
    std::string lockName = mineName.substr(0, mineName.size() - 4) + ".lock";
    EXPECT_EQ(namesIn(state), (std::vector<std::string>{lockName, mineName}));
    EXPECT_TRUE(recoverOrphans(state.string(), here.string()).empty()) << "recovered once";
}

TEST(RecoverOrphans, DropsBlankCopiesAndLeftoversAndKeepsWhatCannotBeRescued) {
    TempDir tmp;
    fs::path state = tmp.path / "state", here = tmp.path / "here";
    fs::create_directories(state);
    fs::create_directories(here);
    std::ofstream(state / "recovery-7-0.scr") << designOf("").screenFileBytes();
    std::ofstream(state / "recovery-7-0.lock") << "";
    std::ofstream(state / "recovery-8-0.tmp") << "half a cop";
    std::ofstream(state / "recovery-9-0.lock") << "";
    std::ofstream(state / "recovery-9-1.scr") << designOf("kept").screenFileBytes();
    std::ofstream(state / "notes.txt") << "not ours";

    // Nowhere to write the rescue file: neither here nor at home.
    std::ofstream(tmp.path / "plain") << "";
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", (tmp.path / "plain").c_str(), 1);
    auto none = recoverOrphans(state.string(), (tmp.path / "plain").string());
    ::setenv("HOME", oldHome.c_str(), 1);
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(fs::exists(state / "recovery-9-1.scr")) << "kept for the next start";
    EXPECT_FALSE(fs::exists(state / "recovery-7-0.scr"));
    EXPECT_FALSE(fs::exists(state / "recovery-8-0.tmp"));
    EXPECT_FALSE(fs::exists(state / "recovery-9-0.lock"));

    auto rescued = recoverOrphans(state.string(), here.string());
    ASSERT_EQ(rescued.size(), 1u);
    EXPECT_EQ(slurp(rescued[0]), designOf("kept").screenFileBytes());
    EXPECT_EQ(namesIn(state), std::vector<std::string>{"notes.txt"});
    EXPECT_EQ(namesIn(here), std::vector<std::string>{"glyphoramascope.save"});
}

}  // namespace
}  // namespace glyph::test
