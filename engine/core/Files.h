#pragma once
// Whole-file reads: the one way content, stores, fonts and scripts are read from disk.

#include <string>

namespace pitch {

// Appends the whole file, bytes as they are, to `out`. False, with errno set, when it cannot be
// read whole.
bool readTextFile(const std::string& path, std::string& out);

}  // namespace pitch
