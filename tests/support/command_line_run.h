#pragma once
// The command line run as main() runs it, with its output, messages and exit status kept,
// and scratch files for it to read and write.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace glyph::cli_test {

// A directory of its own, removed with everything in it at the end of the test.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "glyph-cli-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string file(const std::string& name) const { return (path / name).string(); }
};

// The bytes of a file (empty when it cannot be read).
inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Writes a file with exactly these bytes.
inline void spill(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

struct Outcome {
    cli::Invocation invocation;
    std::string out, err;
    int status() const { return invocation.exitCode; }
};

// Runs the command line with `args` after the program name, `input` as standard input.
inline Outcome run(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), "glyphoramascope");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    std::ostringstream out, err;
    std::istringstream in(input);
    Outcome o;
    o.invocation = cli::runCommandLine(static_cast<int>(args.size()), argv.data(), out, err, in);
    o.out = out.str();
    o.err = err.str();
    return o;
}

}  // namespace glyph::cli_test
