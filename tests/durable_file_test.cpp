// The one durable write: what a replaced file keeps, what it never carries, hard links,
// refusals that leave the target as it was, and the temporary files of killed saves.
#include "console/durable_file.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/failure.h"
#include "console/text_file.h"
#include "support/temp_dir.h"

namespace glyph::test {
namespace {

namespace fs = std::filesystem;

// Uses lstat, so for a symbolic link this describes the link itself rather than its target; a
// failed call is only recorded as a test failure, and the zeroed struct is still returned.
struct stat statOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st;
}

// Binary mode keeps the bytes exactly as given with no line-end translation; an existing file is
// truncated.
void spit(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// The names in `dir`, sorted.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    // directory_iterator never yields "." or "..", so an empty directory gives an empty vector,
    // and the sort makes comparisons independent of directory order.
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// The user and group "nobody" stands for, when this test may give files to them (root).
struct Nobody {
    uid_t uid = 0;
    gid_t gid = 0;
    bool usable = false;
    Nobody() {
        const passwd* pw = ::getpwnam("nobody");
        // Giving a file to another user needs root, so without root (or without such a user) the
        // object stays unusable and the cases that need it are skipped.
        if (!pw || ::geteuid() != 0) return;
        uid = pw->pw_uid;
        gid = pw->pw_gid;
        usable = true;
    }
};

TEST(DurableFile, AReplacedFileKeepsItsOwnerGroupAndPermissionsButNoSpecialBits) {
    Nobody nobody;
    struct Case {
        const char* what;
        mode_t mode;     // of the file before the save (0: no file yet)
        bool byNobody;   // the file belongs to nobody:nobody's group
        mode_t newMode;  // asked for a new file
        mode_t expected;
    };
    // The expectations keep owner, group and permission bits but clear setuid, setgid and sticky,
    // e.g. 06755 becomes 0755; a new file asking 0666 under the umask of 022 gets 0644.
    const Case cases[] = {
        {"plain", 0640, false, 0666, 0640},
        {"read-only for others", 0604, false, 0666, 0604},
        {"setuid and setgid", 06755, false, 0666, 0755},
        {"sticky", 01644, false, 0666, 0644},
        {"another user's setuid file", 06755, true, 0666, 0755},
        {"another user's private file", 0600, true, 0666, 0600},
        {"new file", 0, false, 0666, 0644},
        {"new private file", 0, false, 0600, 0600},
    };
    TempDir dir;
    // A fixed umask makes the new-file cases predictable: 0666 & ~022 = 0644, while 0600 stays
    // 0600.
    mode_t oldMask = ::umask(022);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.byNobody && !nobody.usable) continue;
        fs::path file = dir.path / "design.scr";
        // Each case starts with no file, so a case with mode 0 really creates one.
        fs::remove(file);
        // For a new file this stays 0, so the inode check below only compares against 0.
        ino_t before = 0;
        if (c.mode) {
            spit(file, "old");
            if (c.byNobody) {
                ASSERT_EQ(::chown(file.c_str(), nobody.uid, nobody.gid), 0);
            }
            ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
            before = statOf(file).st_ino;
        }
        writeFileDurably(file.string(), "new bytes", c.newMode);
        EXPECT_EQ(slurp(file), "new bytes");
        struct stat st = statOf(file);
        EXPECT_EQ(st.st_mode & 07777, c.expected);
        EXPECT_EQ(st.st_uid, c.byNobody ? nobody.uid : ::geteuid());
        EXPECT_EQ(st.st_gid, c.byNobody ? nobody.gid : ::getegid());
        EXPECT_NE(st.st_ino, before) << "a file with one name is replaced, not rewritten";
        EXPECT_EQ(namesIn(dir.path), std::vector<std::string>{"design.scr"});
    }
    ::umask(oldMask);
}

TEST(DurableFile, AFileWithHardLinksIsWrittenInPlaceAndANameThatIsALinkStaysOne) {
    TempDir dir;
    fs::path file = dir.path / "a.scr", other = dir.path / "b.scr", link = dir.path / "l.scr";
    // The old content is longer than "new\r\n", so equal content afterwards also shows the file
    // was truncated, not just overwritten at its start.
    spit(file, "a longer old content");
    // Special bits are set here so the check below shows they are cleared on the in-place path
    // too.
    ASSERT_EQ(::chmod(file.c_str(), 06750), 0);
    fs::create_hard_link(file, other);
    // The link's target is relative, so it resolves to a.scr in the same directory.
    fs::create_symlink("a.scr", link);
    ino_t inode = statOf(file).st_ino;

    auto out = TextFile::openOutput(link.string());
    out->writeLine("new");
    out->close();
    // writeLine ends each line with "\r\n", and the write through the link reached the linked
    // file.
    EXPECT_EQ(slurp(file), "new\r\n");
    EXPECT_EQ(slurp(other), "new\r\n") << "both names show the one file";
    struct stat st = statOf(file);
    EXPECT_EQ(st.st_ino, inode);
    // Two links remain (a.scr and b.scr); the symbolic link adds none.
    EXPECT_EQ(st.st_nlink, 2u);
    EXPECT_EQ(st.st_mode & 07777, 0750u) << "setuid and setgid go in place too";
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(namesIn(dir.path), (std::vector<std::string>{"a.scr", "b.scr", "l.scr"}));

    // Growing in place works as well.
    writeFileDurably(other.string(), std::string(100000, 'x'));
    // Written through b.scr and read through a.scr, so the growth happened in the shared file.
    EXPECT_EQ(slurp(file), std::string(100000, 'x'));
}

// Runs `body` in a child process that may write files of at most `limit` bytes (larger
// writes fail with EFBIG, as on a full disk); returns the child's exit status.
int withFileSizeLimit(rlim_t limit, const std::function<int()>& body) {
    // Only the child lowers its limit, so the test process itself keeps writing normally.
    pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit rl {};
        ::getrlimit(RLIMIT_FSIZE, &rl);
        // Only the soft limit is lowered; the hard limit is left as it was.
        rl.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &rl);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, distinct from every code the body returns.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DurableFile, ARefusedWriteLeavesTheTargetAsItWasAndNoTemporaryFile) {
    TempDir dir;
    fs::path file = dir.path / "design.scr";
    const std::string old = "the old design";
    spit(file, old);
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    ino_t inode = statOf(file).st_ino;

    // The disk fills up halfway through the new bytes.
    int status = withFileSizeLimit(4096, [&] {
        try {
            // 200000 bytes is far beyond the 4096-byte limit, so the write must fail partway.
            writeFileDurably(file.string(), std::string(200000, 'n'));
        } catch (const FileFailure& f) {
            // 0 means refused with EFBIG, 2 refused for another reason, 1 (below) not refused at
            // all.
            return f.error == EFBIG ? 0 : 2;
        }
        return 1;
    });
    EXPECT_EQ(status, 0) << "the write is refused with the system's reason";
    // A write dropped before it was committed.
    {
        // Goes out of scope without a commit; the name check at the end shows its temporary file
        // is gone.
        DurableFile dropped = DurableFile::replacing(file.string());
        dropped.write("never committed");
    }
    // Names that cannot be written at all.
    fs::create_directory(dir.path / "adir");
    ASSERT_EQ(::mkfifo((dir.path / "fifo").c_str(), 0600), 0);
    // A directory, a FIFO and a path whose directory does not exist; each must throw FileFailure.
    for (const char* name : {"adir", "fifo", "nodir/x.scr"}) {
        EXPECT_THROW(writeFileDurably((dir.path / name).string(), "x"), FileFailure) << name;
    }
    // After every refusal the target keeps its bytes, inode and mode, and only the three original
    // names remain, so no temporary file was left behind.
    EXPECT_EQ(slurp(file), old);
    EXPECT_EQ(statOf(file).st_ino, inode);
    EXPECT_EQ(statOf(file).st_mode & 07777, 0640u);
    EXPECT_EQ(namesIn(dir.path), (std::vector<std::string>{"adir", "design.scr", "fifo"}));
}

TEST(DurableFile, ANewFileNeverTakesTheNameOfOneThatExists) {
    TempDir dir;
    spit(dir.path / "taken", "older");
    // The new file gets no name until commitNew is called.
    DurableFile file = DurableFile::creatingIn(dir.path.string(), 0600);
    file.write("rescued");
    // commitNew returns false rather than overwrite an existing name, and the file can still be
    // committed under another name.
    EXPECT_FALSE(file.commitNew((dir.path / "taken").string()));
    EXPECT_TRUE(file.commitNew((dir.path / "free").string()));
    EXPECT_EQ(slurp(dir.path / "taken"), "older");
    EXPECT_EQ(slurp(dir.path / "free"), "rescued");
    EXPECT_EQ(statOf(dir.path / "free").st_mode & 0777, 0600u);
    // One link means the temporary name no longer refers to the committed file.
    EXPECT_EQ(statOf(dir.path / "free").st_nlink, 1u);
    EXPECT_EQ(namesIn(dir.path), (std::vector<std::string>{"free", "taken"}));
}

// Sets the time `p` was last changed to an hour ago.
void makeOld(const fs::path& p) {
    // Both access and modification times; AT_SYMLINK_NOFOLLOW dates a symbolic link itself, which
    // the Symlk case needs.
    struct timespec times[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << p;
}

TEST(DurableFile, ASaveRemovesOnlyTheStaleTemporaryFilesOfKilledSaves) {
    Nobody nobody;
    TempDir dir;
    const fs::path d = dir.path;
    spit(d / ".glyph-save-Stale1", "killed");
    makeOld(d / ".glyph-save-Stale1");
    spit(d / ".glyph-save-Fresh1", "a save that just began");
    spit(d / ".glyph-save-Locked", "a save still writing");
    makeOld(d / ".glyph-save-Locked");
    // An exclusive flock held on an open descriptor stands for a save still writing; it lasts
    // until the close below.
    int lockFd = ::open((d / ".glyph-save-Locked").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(lockFd, LOCK_EX), 0);
    spit(d / ".glyph-save-Linked", "two names");
    fs::create_hard_link(d / ".glyph-save-Linked", d / "kept-name");
    makeOld(d / ".glyph-save-Linked");
    spit(d / "target", "what the link leads to");
    fs::create_symlink("target", d / ".glyph-save-Symlk");
    makeOld(d / ".glyph-save-Symlk");
    fs::create_directory(d / ".glyph-save-Direct");
    makeOld(d / ".glyph-save-Direct");
    // Files in this list are meant not to match the temporary-file pattern, so none of them may be
    // removed.
    for (const char* other : {".glyph-save-Seven77", ".glyph-save-Odd-!!", "glyph-save-NoDot1",
                              "x.glyph-save-Prefix", ".glyph-save-"}) {
        spit(d / other, "not the program's pattern");
        makeOld(d / other);
    }
    if (nobody.usable) {
        spit(d / ".glyph-save-Nobody", "another user's");
        ASSERT_EQ(::chown((d / ".glyph-save-Nobody").c_str(), nobody.uid, nobody.gid), 0);
        makeOld(d / ".glyph-save-Nobody");
    }
    std::vector<std::string> before = namesIn(d);

    writeFileDurably((d / "design.scr").string(), "saved");
    std::vector<std::string> expected = before;
    // Of all the old candidates only Stale1 goes: Fresh1 is recent, Locked is locked, Linked has a
    // second name, and Symlk, Direct and Nobody's file are kept as well.
    expected.erase(std::find(expected.begin(), expected.end(), ".glyph-save-Stale1"));
    expected.push_back("design.scr");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(d), expected);
    // Nothing was removed through the symbolic link.
    EXPECT_EQ(slurp(d / "target"), "what the link leads to");

    // Once the save holding it is gone, its temporary file goes with the next save.
    ::close(lockFd);
    // With the lock released, Locked (dated an hour ago at the start) is the one file removed.
    EXPECT_EQ(removeStaleTemporaries(d.string()), 1);
    EXPECT_FALSE(fs::exists(d / ".glyph-save-Locked"));
}

TEST(DurableFile, TheTemporaryFileOfASaveKilledMidwayGoesAndOneBeingWrittenStays) {
    TempDir dir;
    int ready[2];
    // The pipe lets the parent wait until the child has really written to disk.
    ASSERT_EQ(::pipe(ready), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        DurableFile file = DurableFile::replacing((dir.path / "design.scr").string());
        file.write(std::string(100000, 'x'));  // more than is kept back: on disk now
        ssize_t ignored = ::write(ready[1], "y", 1);
        (void)ignored;
        while (true) ::pause();
    }
    ::close(ready[1]);
    char c = 0;
    // Blocks until the child sends its byte.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(namesIn(dir.path).size(), 1u);
    // rfind with position 0 tests that the name starts with the prefix.
    EXPECT_EQ(namesIn(dir.path)[0].rfind(".glyph-save-", 0), 0u);
    // An age of 0 takes age out of the rule, so only the held file keeps it here.
    EXPECT_EQ(removeStaleTemporaries(dir.path.string(), std::chrono::seconds(0)), 0)
        << "the save still holds its file";
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    // Once the killed child's descriptors are closed, its file is no longer held and is removed.
    EXPECT_EQ(removeStaleTemporaries(dir.path.string(), std::chrono::seconds(0)), 1);
    EXPECT_TRUE(fs::is_empty(dir.path));
}

}  // namespace
}  // namespace glyph::test
