#pragma once
// Deflate-compressed data (a gzip file, or the raw stream inside a zip archive) inflated
// with zlib, up to a limit, so that a small hostile file cannot fill memory.
#include <cstddef>
#include <string>
#include <string_view>

namespace glyph {

enum class Packing { Gzip, RawDeflate };

enum class InflateStatus { Done, CannotStart, Damaged, TooLarge };

struct Inflated {
    InflateStatus status = InflateStatus::Done;
    std::string bytes;   // what was inflated; complete only when status is Done
    bool ended = false;  // the stream reached its proper end
};

// Inflates `packed`; stops with TooLarge once more than `limit` bytes come out.
Inflated inflateBytes(std::string_view packed, Packing packing, size_t limit);

// True when `bytes` start like a gzip file.
bool looksGzipped(std::string_view bytes);

}  // namespace glyph
