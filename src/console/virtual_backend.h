#pragma once
// A backend without a terminal: keys come from a script and are delivered only when
// the program blocks (a patient user who waits for the screen to settle), unless they
// were typed ahead. Timed waits advance a fake clock. When the script runs out at a
// blocking wait, the run ends with ScriptEnd so a test can inspect the state.
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.h"

namespace glyph {

struct ScriptEnd {};

class VirtualBackend : public Backend {
  public:
    // Keys delivered one at a time, each at the next blocking wait.
    void type(std::string_view notation);
    void type(const std::vector<Key>& keys);
    // Keys already waiting all together at the next blocking wait.
    void typeAhead(std::string_view notation);
    void typeAhead(const std::vector<Key>& keys);

    std::optional<Key> takeKey() override;
    void waitForKey(const Screen& screen) override;
    void pause(const Screen& screen, int ms) override;
    void bell() override { ++bells; }
    bool hasColor() const override { return color; }
    void setClipboard(std::string_view utf8) override { clipboard = utf8; }
    void setTitle(std::string_view utf8) override { titles.emplace_back(utf8); }

    // Called each time the program blocks for a key, before the next key is delivered.
    std::function<void()> onWait;
    // Called at each timed wait with the screen as it shows then (a message, say).
    std::function<void(const Screen&)> onPause;

    int bells = 0;
    long long clockMs = 0;  // total of all timed waits
    int waits = 0;          // how often the program blocked for a key
    bool color = true;
    std::string clipboard;            // the last text offered to the terminal's clipboard
    std::vector<std::string> titles;  // every title asked for, in order
    bool scriptDone() const { return script_.empty() && ready_.empty(); }

  private:
    std::deque<std::vector<Key>> script_;  // groups delivered together
    std::deque<Key> ready_;
};

}  // namespace glyph
