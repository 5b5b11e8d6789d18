// The recovery copy of a running editor, and how the next editor recovers the copies of
// editors that were killed.
#include "files/recovery.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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

// Trace of the table's times: the write of "a" at 0 ms, then the flush at 500 ms writes "ab", so
// "abc" at 900 ms is only 400 ms after it and waits. "abcd" at 1600 ms is 1100 ms after it and
// goes out. After the save removes the copy, "x" at 1700 ms is written at once, though the last
// write was only 100 ms before.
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
    // The clock starts at its epoch and the lambda reads `now` by reference, so adding to `now` in
    // the loop is the only way time passes for the copy.
    RecoveryCopy::Clock::time_point now{};
    RecoveryCopy copy(dir.string(), [&] { return now; });
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(1, s.op) + " " + s.text);
        now += std::chrono::milliseconds(s.ms);
        if (s.op == 'u') copy.update(designOf(s.text), s.modified);
        if (s.op == 'f') copy.flush();
        // A "-" in the table means the copy must have no file, which path() reports as an empty
        // string.
        if (std::string(s.copy) == "-") {
            EXPECT_EQ(copy.path(), "");
        } else {
            ASSERT_NE(copy.path(), "");
            // The file on disk must equal byte for byte the screen file of a design whose row 1
            // holds the expected text.
            EXPECT_EQ(slurp(copy.path()), designOf(s.copy).screenFileBytes());
        }
    }
    // Both levels the copy created, the state directory and its parent, are private to the user,
    // and the copy itself is readable only by its owner.
    EXPECT_EQ(permissionsOf(dir), 0700u);
    EXPECT_EQ(permissionsOf(dir.parent_path()), 0700u);
    EXPECT_EQ(permissionsOf(copy.path()), 0600u);
    // The file name carries this process's id, which is what lets a later editor tell whether the
    // writer is still running.
    EXPECT_EQ(fs::path(copy.path()).filename(),
              "recovery-" + std::to_string(::getpid()) + "-0.scr");
    copy.remove();
    // The directory must end empty, so remove() also takes away the lock file that sits beside
    // each copy.
    EXPECT_TRUE(fs::is_empty(dir)) << "an orderly way out leaves nothing";
}

// A plain file stands where a parent directory would have to be made, so no directory can be
// created. Neither update nor flush may then produce a copy. An empty directory string must
// likewise give none.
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

// XDG_STATE_HOME is used only when it is an absolute path. A relative or empty value falls back to
// HOME/.local/state, and with neither variable set there is no directory at all.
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
    // Reads a variable so that it can be put back after the cases, leaving the environment as it
    // was for later tests.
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
        // Both variables are set or unset in every case, so no case inherits a value from the one
        // before.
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
    // -1 means no child is left to kill, either because fork failed or because it was already
    // reaped.
    pid_t pid = -1;
    OtherEditor(const fs::path& dir, const Design& design) {
        // The pipe makes the parent block until the child has tried to write its copy. Without it,
        // recoverOrphans could run before the copy exists.
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        pid = ::fork();
        // The child writes its copy, reports 'y' or 'n', then pauses forever. It never returns
        // into the test framework and only ends when killed.
        if (pid == 0) {
            ::close(ready[0]);
            RecoveryCopy copy(dir.string());
            copy.update(design, true);
            char ok = copy.path().empty() ? 'n' : 'y';
            // The result of write is discarded; the parent's read is what checks that the byte
            // arrived.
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
        // The guard lets kill() run twice, explicitly and then from the destructor, without
        // signalling or waiting on a reaped pid.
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
    // An existing rescue file with the plain name must survive, so the rescue has to take a
    // numbered name beside it.
    std::ofstream(here / "glyphoramascope.save") << "an older rescue";
    Design killed = designOf("drawn before the kill \xC9\xCD\xBB");
    // Bytes above 127 in row 1 and a cell at row 24, column 80 check that the rescue keeps the
    // whole screen unchanged.
    killed.set(24, 80, 0xDB);
    OtherEditor other(state, killed);
    RecoveryCopy mine(state.string());
    mine.update(designOf("still being edited"), true);

    EXPECT_TRUE(recoverOrphans(state.string(), here.string()).empty());
    // Each running editor has two files, its copy and its lock, hence four names.
    EXPECT_EQ(namesIn(state).size(), 4u) << "both running editors keep their copies";

    other.kill();
    auto rescued = recoverOrphans(state.string(), here.string());
    ASSERT_EQ(rescued.size(), 1u);
    EXPECT_EQ(fs::path(rescued[0]), here / "glyphoramascope.save.1");
    EXPECT_EQ(slurp(rescued[0]), killed.screenFileBytes());
    EXPECT_EQ(slurp(here / "glyphoramascope.save"), "an older rescue");
    std::string mineName = fs::path(mine.path()).filename();
    // The lock's name is the copy's name with its four-character ".scr" ending replaced by
    // ".lock".
    std::string lockName = mineName.substr(0, mineName.size() - 4) + ".lock";
    // Recovery removed the killed editor's copy and lock and left only this editor's pair.
    EXPECT_EQ(namesIn(state), (std::vector<std::string>{lockName, mineName}));
    // A second run finds nothing, because the rescued copy no longer exists.
    EXPECT_TRUE(recoverOrphans(state.string(), here.string()).empty()) << "recovered once";
}

TEST(RecoverOrphans, DropsBlankCopiesAndLeftoversAndKeepsWhatCannotBeRescued) {
    TempDir tmp;
    fs::path state = tmp.path / "state", here = tmp.path / "here";
    fs::create_directories(state);
    fs::create_directories(here);
    // A blank design's copy, which is not worth rescuing, next to its lock.
    std::ofstream(state / "recovery-7-0.scr") << designOf("").screenFileBytes();
    std::ofstream(state / "recovery-7-0.lock") << "";
    // A leftover .tmp file, then a lock with no copy of the same name, and a copy whose lock name
    // differs from it.
    std::ofstream(state / "recovery-8-0.tmp") << "half a cop";
    std::ofstream(state / "recovery-9-0.lock") << "";
    std::ofstream(state / "recovery-9-1.scr") << designOf("kept").screenFileBytes();
    // A name that does not follow the recovery pattern must be left untouched.
    std::ofstream(state / "notes.txt") << "not ours";

    // Nowhere to write the rescue file: neither here nor at home.
    std::ofstream(tmp.path / "plain") << "";
    // HOME and the working location both point at a plain file, so the rescue file cannot be
    // written anywhere.
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", (tmp.path / "plain").c_str(), 1);
    auto none = recoverOrphans(state.string(), (tmp.path / "plain").string());
    ::setenv("HOME", oldHome.c_str(), 1);
    EXPECT_TRUE(none.empty());
    // The one copy worth rescuing stays in place when it cannot be written out, while the blank
    // copy, the .tmp and the stray lock are dropped anyway.
    EXPECT_TRUE(fs::exists(state / "recovery-9-1.scr")) << "kept for the next start";
    EXPECT_FALSE(fs::exists(state / "recovery-7-0.scr"));
    EXPECT_FALSE(fs::exists(state / "recovery-8-0.tmp"));
    EXPECT_FALSE(fs::exists(state / "recovery-9-0.lock"));

    // With a writable location and no earlier rescue there, the copy takes the plain name
    // glyphoramascope.save with no number.
    auto rescued = recoverOrphans(state.string(), here.string());
    ASSERT_EQ(rescued.size(), 1u);
    EXPECT_EQ(slurp(rescued[0]), designOf("kept").screenFileBytes());
    EXPECT_EQ(namesIn(state), std::vector<std::string>{"notes.txt"});
    EXPECT_EQ(namesIn(here), std::vector<std::string>{"glyphoramascope.save"});
}

}  // namespace
}  // namespace glyph::test

namespace glyph::test {
namespace {

// The user "nobody", when this test may give files to it (as root), else nothing.
std::optional<uid_t> nobodyUid() {
    // Giving a directory to another user needs chown, which only root may do, so both the account
    // and root are required.
    const passwd* pw = ::getpwnam("nobody");
    if (!pw || ::geteuid() != 0) return std::nullopt;
    return pw->pw_uid;
}

TEST(RecoveryCopy, OnlyADirectoryOfTheUsersOwnThatNobodyElseMayWriteHoldsCopies) {
    // Each case sets up tmp/state (or what stands in its place) and says what a copy
    // finds there.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> setUp;
        CopyTrouble trouble;
        const char* text;
    };
    auto nobody = nobodyUid();
    const Case cases[] = {
        {"missing: made private", [](const fs::path&) {}, CopyTrouble::None, ""},
        {"the user's own",
         [](const fs::path& d) {
             fs::create_directory(d);
             fs::permissions(d, fs::perms::owner_all);
         },
         CopyTrouble::None, ""},
        {"readable by others",
         [](const fs::path& d) {
             fs::create_directory(d);
             ::chmod(d.c_str(), 0755);
         },
         CopyTrouble::None, ""},
        {"writable by all",
         [](const fs::path& d) {
             fs::create_directory(d);
             ::chmod(d.c_str(), 01777);
         },
         CopyTrouble::OpenToOthers, "others may write in it"},
        {"writable by the group",
         [](const fs::path& d) {
             fs::create_directory(d);
             ::chmod(d.c_str(), 0770);
         },
         CopyTrouble::OpenToOthers, "others may write in it"},
        {"a file in the way", [](const fs::path& d) { std::ofstream(d) << "x"; },
         CopyTrouble::FileInTheWay, "a file in the way"},
        {"a file above it",
         [](const fs::path& d) { std::ofstream(d.parent_path()) << "x"; },
         CopyTrouble::FileInTheWay, "a file in the way"},
        {"another user's",
         [&](const fs::path& d) {
             fs::create_directory(d);
             ::chmod(d.c_str(), 0700);
             if (nobody) {
                 EXPECT_EQ(::chown(d.c_str(), *nobody, static_cast<gid_t>(-1)), 0);
             }
         },
         nobody ? CopyTrouble::NotYours : CopyTrouble::None, nobody ? "not yours" : ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir tmp;
        // This case needs the state directory one level deeper, so that the plain file made by
        // setUp sits at its parent.
        fs::path dir = std::string(c.what) == "a file above it" ? tmp.path / "above" / "state"
                                                                : tmp.path / "state";
        c.setUp(dir);
        RecoveryCopy copy(dir.string());
        copy.update(designOf("x"), true);
        EXPECT_EQ(copy.trouble(), c.trouble);
        EXPECT_EQ(std::string(copyTroubleText(copy.trouble())), c.text);
        // The standalone check must give the same verdict that the copy reached while updating.
        EXPECT_EQ(checkStateDir(dir.string(), false), c.trouble);
        if (c.trouble == CopyTrouble::None) {
            EXPECT_NE(copy.path(), "");
            // Only group and other write bits are required to be clear, which is why the 0755 case
            // still passes.
            EXPECT_EQ(permissionsOf(dir) & 022, 0u);
        } else {
            EXPECT_EQ(copy.path(), "");
            // When a file stands where the directory should be, there is nothing to list.
            if (fs::is_directory(dir)) {
                EXPECT_TRUE(fs::is_empty(dir)) << "nothing written there";
            }
        }
        // Each case removes its copy before its TempDir goes out of scope.
        copy.remove();
    }
    RecoveryCopy nowhere("");
    nowhere.update(designOf("x"), true);
    // An empty directory string is reported as having no place at all, which is different from a
    // failed write.
    EXPECT_EQ(nowhere.trouble(), CopyTrouble::NoPlace);
}

TEST(RecoveryCopy, AFullDiskTurnsProtectionOffUntilACopyCanBeWrittenAgain) {
    TempDir tmp;
    fs::path dir = tmp.path / "state";
    // The file-size limit and the signal setting apply to the whole process, so they are changed
    // in a child and the test runner keeps its own limits.
    pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        RecoveryCopy::Clock::time_point now{};
        RecoveryCopy copy(dir.string(), [&] { return now; });
        struct rlimit rl {};
        ::getrlimit(RLIMIT_FSIZE, &rl);
        rlim_t old = rl.rlim_cur;
        rl.rlim_cur = 100;  // a screen file is 1968 bytes: the disk is as good as full
        ::setrlimit(RLIMIT_FSIZE, &rl);
        copy.update(designOf("x"), true);
        bool full = copy.trouble() == CopyTrouble::Full && copy.path().empty() &&
                    std::string(copyTroubleText(copy.trouble())) == "full";
        rl.rlim_cur = old;
        ::setrlimit(RLIMIT_FSIZE, &rl);
        // Two seconds pass, more than the one-second spacing between writes seen in the first
        // test, before the next change.
        now += std::chrono::seconds(2);
        copy.update(designOf("xy"), true);
        bool back = copy.trouble() == CopyTrouble::None && !copy.path().empty();
        copy.remove();
        ::_exit(full && back ? 0 : (full ? 1 : 2));
    }
    int status = -1;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: protection did not come back; 2: no trouble seen";
}

TEST(RecoverOrphans, CopiesOthersCouldHavePlantedAreNeverRescued) {
    auto nobody = nobodyUid();
    struct Case {
        const char* what;
        mode_t dirMode;
        bool foreignDir, foreignCopy;
    };
    const Case cases[] = {
        {"a directory others may write", 0777, false, false},
        {"a group-writable directory", 0770, false, false},
        {"another user's directory", 0700, true, false},
        {"another user's copy in the user's directory", 0700, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases that need a file or directory owned by someone else are skipped unless the test
        // runs as root.
        if ((c.foreignDir || c.foreignCopy) && !nobody) continue;
        TempDir tmp;
        fs::path state = tmp.path / "state", here = tmp.path / "here";
        fs::create_directories(state);
        fs::create_directories(here);
        // The planted files are created before the chmod below, while the directory can still be
        // written.
        std::ofstream(state / "recovery-7-0.scr") << designOf("planted").screenFileBytes();
        std::ofstream(state / "recovery-7-0.lock") << "";
        ASSERT_EQ(::chmod(state.c_str(), c.dirMode), 0);
        if (c.foreignDir) {
            ASSERT_EQ(::chown(state.c_str(), *nobody, static_cast<gid_t>(-1)), 0);
        }
        if (c.foreignCopy) {
            ASSERT_EQ(
                ::chown((state / "recovery-7-0.scr").c_str(), *nobody, static_cast<gid_t>(-1)), 0);
        }
        // Neither case may produce a rescue, and nothing may appear in the rescue location.
        EXPECT_TRUE(recoverOrphans(state.string(), here.string()).empty());
        EXPECT_TRUE(fs::is_empty(here));
        // When only the copy is foreign, the directory is the user's own and the state listing is
        // not checked.
        if (!c.foreignCopy) {
            EXPECT_EQ(namesIn(state),
                      (std::vector<std::string>{"recovery-7-0.lock", "recovery-7-0.scr"}))
                << "a directory that is not the user's own is left alone";
        }
    }
}

}  // namespace
}  // namespace glyph::test
