#pragma once
// Independent jobs shared out over a few threads, for work a frame waits on (pictures read back
// from disk, mipmap chains): the calling thread takes part and the call returns when every job
// is done. Where no thread can be had (a web page runs on one) the caller does them all.

#include <cstddef>
#include <functional>

namespace pitch {

// Runs job(i) once for every i below n on at most `threads` threads, this one among them. The
// jobs must touch nothing another job writes.
void sideBySide(size_t n, size_t threads, const std::function<void(size_t)>& job);

}  // namespace pitch
