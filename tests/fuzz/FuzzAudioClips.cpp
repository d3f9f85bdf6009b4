// The clip description file: every described clip renders, within its budget, or plays silence.
#include <algorithm>
#include <cmath>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Synth.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUp();
  const fuzz::fs::path file = fuzz::scratch() / "clips.json";
  fuzz::writeFile(file, fuzz::text(data, size));
  // A low rate keeps each input quick; the budgets count seconds, not samples.
  pitch::ClipLibrary lib(file.string(), 2000);
  std::vector<std::string> names = lib.names();
  if (names.size() > 32) names.resize(32);
  for (const std::string& name : names) {
    const pitch::AudioClip& clip = lib.get(name);
    fuzz::check(clip.length() <= pitch::kMaxClipDescSeconds + 0.01f);
    for (float s : clip.samples) fuzz::check(std::isfinite(s) && std::fabs(s) <= 1.0001f);
  }
  return 0;
}
