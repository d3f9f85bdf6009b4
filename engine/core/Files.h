#pragma once
// Whole-file reads: the one way content, stores, fonts and scripts are read from disk.

#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>

namespace pitch {

// Content and scripts are small text; a file far beyond that is a mistake or an attack (a
// device that never ends, a store grown without bound), refused before it costs memory or time.
inline constexpr size_t kMaxTextFileBytes = size_t{16} << 20;

// The errno of a read refused because the path names a FIFO, a device or a socket: only the
// read sets it (opening and reading a regular file do not give it), so readErrorText can say so.
inline constexpr int kNotRegularFile = ENODEV;

// Appends the whole file, bytes as they are, to `out`. False, with errno set, when it cannot be
// read whole; EFBIG when it holds more than `maxBytes`, kNotRegularFile when it is not a regular
// file (nothing is appended then). Never waits on a FIFO or a device.
bool readTextFile(const std::string& path, std::string& out, size_t maxBytes = kMaxTextFileBytes);

// Writes `bytes` to `path` whole: into a new file beside it, renamed over it, so the name holds
// the old contents or the new, never part of either. The name must be new or a regular file; a
// link (which could point at anything the process may write), a folder, a device or a FIFO
// there is refused. False, with the reason in `why`, when nothing was written.
bool writeFileReplacing(const std::string& path, std::string_view bytes, std::string& why);

// Why a read failed, for log lines: the system's text, or the size limit for EFBIG.
std::string readErrorText(int err, size_t maxBytes = kMaxTextFileBytes);

}  // namespace pitch
