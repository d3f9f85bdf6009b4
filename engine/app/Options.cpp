#include "engine/app/Options.h"

#include <cstdlib>
#include <cstring>

namespace pitch {

std::string usageText() {
  return R"(pitchside — a sports game for touch screens

Usage:
  pitchside [options]                 open the window on the first scene of the build list
  pitchside --headless --scene NAME [--seconds N] [options]
                                      run a scene without a window on a virtual clock

Options:
  --headless            run without a window, renderer or audio device; writes a JSON report
  --scene NAME          the scene to start in (default: the first of the build list)
  --seconds N           headless: virtual seconds to run (default 10)
  --seed S              seed of the game's random generator (default 0)
  --data-dir DIR        folder of the settings store (default: the user's data folder)
  --assets DIR          folder of the game's content (default: assets/ beside the program)
  --input FILE          scripted touches and keys (JSON timeline), in the window or headless
  --probe O:C.field     report the final value of a component field (repeatable)
  --trace O:C.field     report every change of a component field with its game time (repeatable)
  --report FILE         headless: write the report to FILE instead of standard output
  --autopilot           play the user's side through the same input path a finger uses
  --screenshot FILE     windowed: write the frame as PNG after --frames frames, then quit
  --frames N            windowed: quit after N frames
  --size WxH            window size in pixels (default 1280x720)
  --fullscreen          start in full screen (F11 toggles)
  --help                show this text

O:C.field names an object (a name, or a path "Root/Child"), a registered component type on it
and a field of that component, for example InGame:CoreGame.state.
)";
}

std::string parseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const char* v = nullptr;
    auto value = [&]() -> bool {
      v = i + 1 < argc ? argv[++i] : nullptr;
      return v != nullptr;
    };
    auto number = [&](double& out) -> bool {
      if (!value()) return false;
      char* end = nullptr;
      out = std::strtod(v, &end);
      return end && *end == '\0' && end != v;
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autopilot") {
      o.autopilot = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--scene") {
      if (!value()) return "--scene needs a scene name";
      o.scene = v;
    } else if (a == "--seconds") {
      double d = 0;
      if (!number(d) || d < 0) return "--seconds needs a number of seconds, 0 or more";
      o.seconds = d;
    } else if (a == "--seed") {
      double d = 0;
      if (!number(d) || d < 0 || d != static_cast<double>(static_cast<uint64_t>(d)))
        return "--seed needs a whole number";
      o.seed = static_cast<uint64_t>(d);
    } else if (a == "--frames") {
      double d = 0;
      if (!number(d) || d < 0) return "--frames needs a number of frames";
      o.frames = static_cast<int>(d);
    } else if (a == "--data-dir") {
      if (!value()) return "--data-dir needs a folder";
      o.dataDir = v;
    } else if (a == "--assets") {
      if (!value()) return "--assets needs a folder";
      o.assetsDir = v;
    } else if (a == "--input") {
      if (!value()) return "--input needs a file";
      o.inputFile = v;
    } else if (a == "--report") {
      if (!value()) return "--report needs a file";
      o.reportFile = v;
    } else if (a == "--screenshot") {
      if (!value()) return "--screenshot needs a file";
      o.screenshot = v;
    } else if (a == "--probe" || a == "--trace") {
      if (!value()) return a + " needs Object:Component.field";
      const std::string s = v;
      const size_t colon = s.find(':'), dot = s.find('.', colon == std::string::npos ? 0 : colon);
      if (colon == std::string::npos || colon == 0 || dot == std::string::npos || dot == colon + 1 ||
          dot + 1 == s.size())
        return a + " '" + s + "' is not of the form Object:Component.field";
      (a == "--probe" ? o.probes : o.traces).push_back(s);
    } else if (a == "--size") {
      if (!value()) return "--size needs WxH";
      int w = 0, h = 0;
      if (std::sscanf(v, "%dx%d", &w, &h) != 2 || w < 64 || h < 64) return "--size needs WxH, each at least 64";
      o.width = w;
      o.height = h;
    } else {
      return "unknown option '" + a + "' (see --help)";
    }
  }
  return {};
}

}  // namespace pitch
