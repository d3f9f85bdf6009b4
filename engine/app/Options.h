#pragma once
// The command line, parsed once and handed to the windowed or the headless runner.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace pitch {

struct Options {
  bool headless = false;
  bool help = false;
  std::string scene;    // empty: the first scene of the build list
  double seconds = 10;  // headless: virtual seconds to run
  std::optional<uint64_t> seed;
  std::string dataDir;              // settings store folder; empty: the user's data folder
  std::string assetsDir;            // content folder; empty: found beside the program
  std::string pictureCache;         // where painted pictures are kept between runs; empty: nowhere
  std::string inputFile;            // scripted touches and keys
  std::vector<std::string> probes;  // Object:Component.field, final value
  std::vector<std::string> traces;  // Object:Component.field, every change
  std::string reportFile;           // JSON report; headless: empty is standard output, windowed: none
  bool autopilot = false;
  bool virtualPad = false;  // windowed: scripted controllers are virtual joysticks SDL sees
  std::string screenshot;   // windowed: PNG written after `frames` frames, then quit
  int frames = 0;           // windowed: quit after this many frames when > 0
  int width = 1280, height = 720;
  // The screen's safe-area insets in pixels, left, right, top, bottom (a notched phone's; a
  // browser's page reports its own)
  float insets[4] = {0, 0, 0, 0};
  bool fullscreen = false;
  // windowed: frames as fast as they come instead of at the target frame rate (measurement only;
  // the game's own frame time is still capped by the largest frame time)
  bool uncapped = false;
  // Windowed: share of the window's size the 3D scene is drawn at; without --render-scale it
  // adapts (0.5 to 1) to hold the frame rate.
  float renderScale = 1;
  bool renderScaleSet = false;
  int multisample = -1;       // windowed: 4x multisampling on (1), off (0), or off on a software rasteriser (-1)
  bool captureAudio = false;  // headless: mix the sound for real and keep it (tests)
  // With this chance a frame lasts stutterSeconds of game time (Stutter.h); 0: never.
  double stutterChance = 0;
  double stutterSeconds = 0;
  std::optional<LogLevel> logLevel;  // the terminal's least level; unset: the settings key, else warning
};

// Returns an error text for a bad command line, empty on success.
std::string parseOptions(int argc, char** argv, Options& out);
std::string usageText();

int runHeadless(const Options& options);
int runWindowed(const Options& options);

// The quality a windowed run draws at now (for the page's own tests): the 3D scene's share of the
// window's size and its bounds, the device pixels per CSS pixel it fitted them to (1 on a
// desktop), and the window's samples per pixel. All zero without a windowed run.
struct RenderQuality {
  float scale = 0, lowest = 0, highest = 0, pixelRatio = 0;
  int samples = 0;
};
RenderQuality windowedRenderQuality();

}  // namespace pitch
