#pragma once
// Whole-file reads for content and stores.

#include <string>

namespace pitch {

// Appends the whole file to `out`. False, with errno set, when it cannot be read whole.
bool readTextFile(const std::string& path, std::string& out);

}  // namespace pitch
