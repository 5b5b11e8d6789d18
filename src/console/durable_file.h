#pragma once
// The one way the program writes a file it must not lose: every save, the -o file of the
// command line, the recovery copy and the rescue file. The bytes go to a temporary file
// beside the target, are made durable, and only then take the target's name, so a kill,
// a crash or a full disk leaves either the old file or the new one, never half of one.
//
// What a replaced file was stays: its permissions (without setuid, setgid or sticky bits,
// which a changed file must never carry), its owner and group where the saver may set
// them, and its hard links (a file with more than one name is written in place, after
// room for the new bytes was secured, so all its names keep showing the same file).
#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>

namespace glyph {

// The program's temporary files are named kTempPrefix and six letters or digits.
constexpr std::string_view kTempPrefix = ".glyph-save-";
// A temporary file of the program that nobody holds and that has not changed for this
// long was left by a save that was killed. (A save locks its temporary file right after
// creating it and holds the lock until it is done, so the age only covers that instant.)
constexpr std::chrono::seconds kStaleTempAge{10};

class DurableFile {
  public:
    // Prepares to replace the file `name` (or to create it): a name that is a symbolic
    // link stands for the file it leads to. A new file gets `newMode` less the umask.
    // Throws FileFailure ("Cannot save NAME: reason") for a directory, a device or pipe,
    // a file the user may not write, or a temporary file that cannot be made.
    static DurableFile replacing(const std::string& name, mode_t newMode = 0666);
    // Prepares a new file in `dir` with permissions `mode`, named by commitNew.
    static DurableFile creatingIn(const std::string& dir, mode_t mode);

    DurableFile(DurableFile&& other) noexcept;
    DurableFile& operator=(DurableFile&&) = delete;
    DurableFile(const DurableFile&) = delete;
    // Abandons a write that was not committed: the target stays as it was.
    ~DurableFile();

    // Adds bytes to the file; throws FileFailure when the file system refuses them.
    void write(std::string_view bytes);
    // Makes the bytes written the content of the target, durably. Throws FileFailure;
    // on a failure the target keeps its old content (when written in place, the disk
    // itself failing between the first and the last byte is the one exception).
    void commit();
    // Gives the bytes the new name `name` (in the directory given to creatingIn) if no
    // file has it yet: false when one has, and the bytes wait for another name.
    bool commitNew(const std::string& name);
    // Drops the write: the temporary file goes, the target stays as it was.
    void abandon();

  private:
    DurableFile() = default;
    void flush();
    void commitInPlace();
    [[noreturn]] void fail(int err);

    std::string shownName_;  // the name as given, for messages
    std::string target_;     // the file replaced
    std::string dir_;        // its directory ("." for a bare name)
    std::string temp_;       // the temporary file, "" when none is made
    int fd_ = -1;            // the temporary file, open and locked
    bool inPlace_ = false;   // the target has other names: its own bytes are rewritten
    bool creating_ = false;  // a new file named by commitNew
    bool synced_ = false;    // the temporary file holds all bytes, durably
    bool exists_ = false;    // the target exists: its owner and group are kept
    uid_t uid_ = 0;
    gid_t gid_ = 0;
    mode_t mode_ = 0;
    std::string buffer_;  // bytes not yet written (all of them for a write in place)
};

// Writes `bytes` as the whole content of `name` with DurableFile::replacing and commit.
void writeFileDurably(const std::string& name, std::string_view bytes, mode_t newMode = 0666);

// Removes the temporary files a killed save left in `dir`: only names of the program's
// pattern that are regular files of this user with one name, unchanged for `minAge` and
// locked by no one. Returns how many went. Every save calls it for its directory.
int removeStaleTemporaries(const std::string& dir, std::chrono::seconds minAge = kStaleTempAge);

// Makes the names in `dir` durable, so a file just created or renamed survives a power cut.
void syncDirectory(const std::string& dir);

}  // namespace glyph
