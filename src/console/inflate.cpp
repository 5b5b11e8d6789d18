/*
 * Inflates a gzip file or a bare deflate stream with zlib in 16 KiB chunks. It stops once the
 * output passes the limit or the input runs out, and says how it ended.
 */
#include "console/inflate.h"

#include <zlib.h>

namespace glyph {

Inflated inflateBytes(std::string_view packed, Packing packing, size_t limit) {
    Inflated result;
    z_stream zs{};
    // 15 + 16: a gzip header and trailer around the stream; -15: the bare stream.
    const int windowBits = packing == Packing::Gzip ? 15 + 16 : -15;
    if (inflateInit2(&zs, windowBits) != Z_OK) {
        result.status = InflateStatus::CannotStart;
        return result;
    }
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    zs.avail_in = static_cast<uInt>(packed.size());
    char chunk[16384];
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        zs.next_out = reinterpret_cast<Bytef*>(chunk);
        zs.avail_out = sizeof chunk;
        status = inflate(&zs, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        result.bytes.append(chunk, sizeof chunk - zs.avail_out);
        if (result.bytes.size() > limit) break;
        // zlib took all the input and still had output room, yet the stream has not ended: it
        // needs bytes that are not there, so another pass would make no progress.
        if (status == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) break;  // cut short
    }
    inflateEnd(&zs);
    result.ended = status == Z_STREAM_END;
    // TooLarge is checked first, so an overrun is reported as such even though the stream never
    // ended; the bytes may run past the limit by up to one chunk.
    if (result.bytes.size() > limit) {
        result.status = InflateStatus::TooLarge;
    } else if (!result.ended) {
        result.status = InflateStatus::Damaged;
    }
    return result;
}

bool looksGzipped(std::string_view bytes) {
    return bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0x1F &&
           static_cast<uint8_t>(bytes[1]) == 0x8B;
}

}  // namespace glyph
