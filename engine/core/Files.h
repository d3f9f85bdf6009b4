#pragma once
// Whole-file reads: the one way content, stores, fonts and scripts are read from disk.

#include <cstddef>
#include <string>

namespace pitch {

// Content and scripts are small text; a file far beyond that is a mistake or an attack (a
// device that never ends, a store grown without bound), refused before it costs memory or time.
inline constexpr size_t kMaxTextFileBytes = size_t{16} << 20;

// Appends the whole file, bytes as they are, to `out`. False, with errno set, when it cannot be
// read whole; EFBIG when it holds more than `maxBytes` (nothing is appended then).
bool readTextFile(const std::string& path, std::string& out, size_t maxBytes = kMaxTextFileBytes);

// Why a read failed, for log lines: the system's text, or the size limit for EFBIG.
std::string readErrorText(int err, size_t maxBytes = kMaxTextFileBytes);

}  // namespace pitch
