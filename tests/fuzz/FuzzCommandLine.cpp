// The command line: the input is the arguments, separated by NUL bytes. Whatever they say, the
// parse ends with an error text or with options inside the ranges the runners rely on.
#include <vector>

#include "engine/app/Options.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUp();
  std::vector<std::string> args = {"pitchside"};
  std::string arg;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(arg);
      arg.clear();
    } else {
      arg += static_cast<char>(data[i]);
    }
  }
  args.push_back(arg);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pitch::Options o;
  const std::string error = pitch::parseOptions(static_cast<int>(args.size()), argv.data(), o);
  if (!error.empty()) return 0;
  fuzz::check(o.seconds >= 0 && o.seconds <= 1e6);
  fuzz::check(o.width >= 64 && o.width <= 16384 && o.height >= 64 && o.height <= 16384);
  fuzz::check(o.frames >= 0);
  fuzz::check(o.renderScale >= 0.25f && o.renderScale <= 1);
  fuzz::check(o.stutterChance >= 0 && o.stutterChance <= 1);
  fuzz::check(o.stutterChance == 0 || (o.stutterSeconds >= 0.001 && o.stutterSeconds <= 10));
  for (const std::string* name : {&o.dataDir, &o.assetsDir, &o.inputFile, &o.reportFile, &o.screenshot, &o.scene})
    fuzz::check(name->find('\0') == std::string::npos);
  for (const auto* list : {&o.probes, &o.traces})
    for (const std::string& p : *list)
      fuzz::check(p.find(':') != std::string::npos && p.find('.') != std::string::npos);
  return 0;
}
