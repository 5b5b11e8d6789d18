#pragma once
// The bodies of the fuzz targets. libFuzzer drives them from fuzz/, and the unit tests
// replay every input that once broke one (fuzz/regressions/<target>/).
#include <cstddef>
#include <cstdint>
#include <string>

namespace glyph::fuzz {

// Each aborts (through a failed check) when the input breaks a rule.
void answerParser(const uint8_t* data, size_t size);
void screenReader(const uint8_t* data, size_t size);
void wholeEditor(const uint8_t* data, size_t size);
void designText(const uint8_t* data, size_t size);
void keyDecoder(const uint8_t* data, size_t size);
void numberText(const uint8_t* data, size_t size);
void psfFont(const uint8_t* data, size_t size);
// The colour file readers (ANSI art, BIN, XBin) on any bytes, and saving what they read.
void ansiArt(const uint8_t* data, size_t size);
void figletFont(const uint8_t* data, size_t size);

// Runs the named target on one input; false when no such target exists.
bool runTarget(const std::string& name, const uint8_t* data, size_t size);

}  // namespace glyph::fuzz
