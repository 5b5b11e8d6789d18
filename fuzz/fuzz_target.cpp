// One libFuzzer entry point per target; FUZZ_TARGET_NAME picks the target at build time.
#include <cstddef>
#include <cstdint>

#include "support/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    glyph::fuzz::runTarget(FUZZ_TARGET_NAME, data, size);
    return 0;
}
