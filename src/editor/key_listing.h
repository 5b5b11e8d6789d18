#pragma once
// Every listing of the keys, made from the key tables: the keys page (Alt+H), the keys
// part of --help, the manual's KEYS section and the README's table.
#include <string>
#include <vector>

#include "editor/key_table.h"

namespace glyph {

// One key as the listings show it.
struct KeyDescription {
    KeyGroup group;
    std::string name;
    std::string does;
    bool onHelpPage;  // the F1 page or its mode's help page lists it
};

// Every key of every table and every note, once per group and name, grouped in the order
// of KeyGroup and within a group in table order.
std::vector<KeyDescription> describedKeys();

// The keys page: pages of 24 rows (code page 437, at most 79 columns each) listing the keys
// that no help page lists, grouped.
std::vector<std::vector<std::string>> keysPages();

// The keys part of --help: a heading, then each group and its keys, at most 80 columns.
std::string keysHelpText();
// The README's keys section: a Markdown table per group.
std::string keysMarkdown();
// The manual's KEYS section, from .SH KEYS on, in man(7) markup.
std::string keysManPage();

}  // namespace glyph
