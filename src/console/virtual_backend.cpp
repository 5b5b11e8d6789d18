/*
 * Feeds scripted keys to the program. type queues each key as its own group and typeAhead queues a
 * whole group. waitForKey moves the front group into ready_ only when ready_ is empty, and takeKey
 * hands ready_ out one key at a time.
 */
#include "console/virtual_backend.h"

namespace glyph {

void VirtualBackend::type(std::string_view notation) {
    type(parseKeys(notation));
}

void VirtualBackend::type(const std::vector<Key>& keys) {
    for (const Key& k : keys) script_.push_back({k});
}

void VirtualBackend::typeAhead(std::string_view notation) {
    typeAhead(parseKeys(notation));
}

void VirtualBackend::typeAhead(const std::vector<Key>& keys) {
    // An empty group is not queued, so every group that waitForKey takes gives takeKey at least
    // one key.
    if (!keys.empty()) script_.push_back(keys);
}

std::optional<Key> VirtualBackend::takeKey() {
    if (ready_.empty()) return std::nullopt;
    Key k = ready_.front();
    ready_.pop_front();
    return k;
}

void VirtualBackend::waitForKey(const Screen&) {
    ++waits;
    if (beforeBlock) beforeBlock();
    if (onWait) onWait();
    if (!ready_.empty()) return;
    // Both callbacks have already run when the exhausted script ends the run.
    if (script_.empty()) throw ScriptEnd{};
    for (Key& k : script_.front()) ready_.push_back(std::move(k));
    script_.pop_front();
}

void VirtualBackend::pause(const Screen& screen, int ms) {
    clockMs += ms;
    if (onPause) onPause(screen);
}

}  // namespace glyph
