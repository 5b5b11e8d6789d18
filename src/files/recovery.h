#pragma once
// The recovery copy: while the design differs from its last save, a copy of it at most
// about a second old sits in the user's state directory, held by the running editor with
// a lock. When the editor is killed outright, crashes or the machine loses power, the
// copy stays with no one holding it, and the next editor to start turns it into a rescue
// file. Nothing here wakes an idle editor: copies are written only when asked.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace glyph {

class Design;

// Where the copies are kept: $XDG_STATE_HOME/glyphoramascope when XDG_STATE_HOME is an
// absolute path, else ~/.local/state/glyphoramascope; "" when neither can be known.
std::string recoveryDir();

// Why no recovery copy can be kept (crash protection is off), or None while it can.
enum class CopyTrouble {
    None,
    NoPlace,       // neither XDG_STATE_HOME nor HOME tells where the directory is
    Full,          // the disk or the user's quota is full
    ReadOnly,      // the directory is on a read-only disk
    FileInTheWay,  // something that is not a directory has its name (or a name above it)
    NotYours,      // the directory belongs to another user
    OpenToOthers,  // others than its owner may write in the directory
    NoPermission,  // the system refuses this user
    Failed,        // any other refusal
};

// The few words that say why: "full", "read-only", "a file in the way", "not yours", ...;
// "" for None.
const char* copyTroubleText(CopyTrouble trouble);

// Whether `dir` may hold recovery copies: an existing directory of this user that nobody
// else may write in (it may be reached through a symbolic link). With `create`, a missing
// directory is made first, mode 0700, with whatever is missing above it.
CopyTrouble checkStateDir(const std::string& dir, bool create);

// The copy of one running editor. Its files are "recovery-<pid>-<n>.scr" (a screen file),
// or ".bin" (a BIN file) for a design a screen file cannot hold exactly, "....name" (the
// file the design is edited as) and "....lock" (locked with flock for as long as the
// copy is held).
class RecoveryCopy {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds kMaxAge{1};

    // A copy kept in `dir`, which is created (mode 0700) at the first write; with "" no
    // copy is ever written, nor in a directory that checkStateDir refuses. `now` tells the time
    // (tests give their own clock).
    explicit RecoveryCopy(std::string dir, std::function<Clock::time_point()> now = Clock::now);
    // Lets go of the lock but leaves the files: a copy not removed is recovered later.
    ~RecoveryCopy();
    RecoveryCopy(const RecoveryCopy&) = delete;
    RecoveryCopy& operator=(const RecoveryCopy&) = delete;

    // Called after each command with the design and whether it differs from its last
    // save. A changed design is written at once when the last write is kMaxAge old or
    // more, else kept for the next call or flush(); an unchanged one removes the copy.
    void update(const Design& design, bool modified);
    // Writes the copy if a newer design waits for it; called before waiting for a key.
    void flush();
    // Removes the copy and its lock; called on every orderly way out.
    void remove();
    // Names the file the design is edited as ("" for none), kept with the next copy.
    void editedAs(const std::string& file);

    // The copy's screen file while one exists, else "".
    std::string path() const;
    // Why the last attempt to keep a copy failed, or None when it worked or none was
    // needed yet. A directory that cannot be used is tried once; a write that failed
    // (a full disk) is tried again with the next change, and None comes back once it works.
    CopyTrouble trouble() const;

  private:
    struct State;
    std::unique_ptr<State> s_;
};

// Turns every copy in `stateDir` that no running editor holds into a rescue file in
// `targetDir` (named as on a hang-up) and removes it; a blank copy is only removed, and
// one that cannot be rescued stays for the next start. Returns the rescue files written.
// A state directory that checkStateDir refuses is not touched, and a copy that is not
// this user's own regular file is never rescued: what others could plant there must
// not become the user's design.
std::vector<std::string> recoverOrphans(const std::string& stateDir,
                                        const std::string& targetDir = ".");

// A rescue file made from a killed editor's copy, and the file that editor had the
// design open as ("" when none).
struct RescuedCopy {
    std::string path;
    std::string editedAs;
};
// recoverOrphans, telling the file each rescued design was edited as.
std::vector<RescuedCopy> recoverOrphanCopies(const std::string& stateDir,
                                             const std::string& targetDir = ".");

}  // namespace glyph
