/*
 * Holds the help text and turns the command line into an Options value. parseOptions walks the
 * arguments once, left to right: each option takes its own value, checks it and writes its field,
 * and the first bad one ends the walk with an error text. Numbers go through wholeNumber or
 * decimalNumber, which both rest on plainDigits, so spelling is judged before any conversion.
 * Fields of options that are not given are left alone, so the defaults are those the caller's
 * Options came with.
 */
#include "engine/app/Options.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <sstream>

namespace pitch {

// The ranges and defaults here are written out by hand, apart from the checks in parseOptions and
// the initial values in Options. A limit changed in one place has to be changed in the others and
// in the error text too.
std::string usageText() {
  return R"(pitchside — a sports game for touch screens

Usage:
  pitchside [options]                 open the window on the first scene of the build list
  pitchside --headless --scene NAME [--seconds N] [options]
                                      run a scene without a window on a virtual clock

Options:
  --headless            run without a window, renderer or audio device; writes a JSON report
  --scene NAME          the scene to start in (default: the first of the build list)
  --seconds N           headless: virtual seconds to run, 0 to 1000000 (default 10)
  --seed S              seed of the game's random generator, a whole number 0 to 2^64-1
                        (default 0)
  --data-dir DIR        folder of the settings store (default: the user's data folder)
  --assets DIR          folder of the game's content (default: assets/ beside the program)
  --input FILE          scripted touches and keys (JSON timeline), in the window or headless
  --probe O:C.field     report the final value of a component field (repeatable)
  --trace O:C.field     report every change of a component field with its game time (repeatable)
  --report FILE         headless: write the report to FILE instead of standard output;
                        windowed: write the probes, the traces and the log to FILE when the
                        run ends
  --autopilot           play the user's side through the same input path a finger uses
  --virtual-pad         windowed, for tests: the --input file's controllers are joysticks SDL
                        itself sees plugged in (raw buttons and axes, given a layout as any
                        joystick by SDL_GAMECONTROLLERCONFIG), not events handed to the game
  --screenshot FILE     windowed: write the frame as PNG after --frames frames, then quit
  --frames N            windowed: quit after N frames, 0 to 2147483647 (0: never); each frame
                        is one frame period of virtual time
  --size WxH            window size in pixels, or the screen a headless run lays out for; each
                        64 to 16384 (default 1280x720)
  --safe-insets L,R,T,B the screen's notch and corners as pixels taken from the left, right,
                        top and bottom edges, each 0 to 4096 (controls keep clear of them)
  --fullscreen          start in full screen (F11 toggles)
  --uncapped            windowed: draw frames as fast as they come, for measuring
  --render-scale S      windowed: draw the 3D scene at S (0.25 to 1) of the window's size
                        (without it the scale adapts, 0.5 to 1, while frames are slow)
  --msaa on|off         windowed: 4x multisampling (default: on, off on a software renderer)
  --stutter P:MS        with chance P (0 to 1) a frame lasts MS milliseconds (1 to 10000) of
                        game time, drawn from the seed: a slow phone, for testing
  --log-level L         the least level the terminal shows: debug, info, warning or error
                        (default: the settings key "LogLevel", else warning); the report and
                        the log's capture keep every line whatever the level
  --help                show this text

Numbers are plain decimals: digits, and for the options that take fractions a point and more
digits ("2.5"); no sign, exponent, "0x", spaces or words.

O:C.field names an object (a name, or a path "Root/Child"), a registered component type on it
and a field of that component, for example InGame:CoreGame.state.
)";
}

namespace {
// Seconds of virtual time a headless run may ask for: over eleven days, far past any match or
// soak, and still a count of frames a double holds exactly.
constexpr double kMaxSeconds = 1e6;
// Bounds each side of --size; it fits an int, so the casts after the check lose nothing.
constexpr long long kMaxWindowSide = 16384;

// Every number on the command line has one spelling: decimal digits, and where fractions are
// allowed a point followed by more digits. Signs, exponents, "0x", spaces and words are refused
// alike by every option, rather than each taking what strtod or strtoull happens to accept.
bool plainDigits(const char* text) {
  // Null and empty text are refused here, which is what makes a missing part such as the height in
  // "640x" an error for the callers.
  if (!text || !*text) return false;
  for (const char* c = text; *c; ++c)
    if (*c < '0' || *c > '9') return false;
  return true;
}

bool wholeNumber(const char* text, unsigned long long max, unsigned long long& out) {
  if (!plainDigits(text)) return false;
  // strtoull reports overflow through errno and does not clear it on success, so an old ERANGE
  // would otherwise refuse a good number.
  errno = 0;
  char* end = nullptr;
  out = std::strtoull(text, &end, 10);
  // On overflow strtoull returns the largest value, which would pass the last test when max is
  // UINT64_MAX; only ERANGE tells 18446744073709551616 from the number below it. Note that out is
  // written even when the result is false.
  return errno != ERANGE && *end == '\0' && out <= max;
}

bool decimalNumber(const char* text, double& out) {
  if (!text) return false;
  const std::string s = text;
  const size_t point = s.find('.');
  // Both sides of the point need digits: "2.5" is checked as "2" and "5", while ".5" and "5." each
  // leave an empty part and are refused. A second point, as in "1.2.3", stays in the fraction
  // "2.3" and fails there. Without a point, substr takes the whole text.
  if (!plainDigits(s.substr(0, point).c_str())) return false;
  if (point != std::string::npos && !plainDigits(s.substr(point + 1).c_str())) return false;
  // Only digits and one point are left; the C locale reads the point the same everywhere.
  std::istringstream in(s);
  in.imbue(std::locale::classic());
  in >> out;
  // Digits alone can still be too large for a double, for example four hundred nines; the stream
  // then sets its fail bit.
  return !in.fail() && std::isfinite(out);
}
}  // namespace

// On an error o keeps whatever the earlier arguments wrote, so it is of use only after an empty
// result. A repeated option overwrites its earlier value, except --probe and --trace, which add to
// their lists.
std::string parseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const char* v = nullptr;
    // Moves i on to the next argument, so the loop does not read the value as an option. It must
    // run before v is used, hence its place first in each condition. The next argument is taken
    // whatever it looks like, even with leading dashes.
    auto value = [&]() -> bool {
      v = i + 1 < argc ? argv[++i] : nullptr;
      return v != nullptr;
    };
    if (a == "--help" || a == "-h") {
      // Parsing goes on after --help, so a bad argument later in the line still gives an error.
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autopilot") {
      o.autopilot = true;
    } else if (a == "--virtual-pad") {
      o.virtualPad = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--uncapped") {
      o.uncapped = true;
    } else if (a == "--scene") {
      if (!value() || !*v) return "--scene needs a scene name";
      o.scene = v;
    } else if (a == "--seconds") {
      double d = 0;
      // No lower bound is tested because decimalNumber refuses a sign, so d cannot be negative.
      if (!value() || !decimalNumber(v, d) || d > kMaxSeconds)
        return "--seconds needs a number of seconds from 0 to 1000000";
      o.seconds = d;
    } else if (a == "--seed") {
      unsigned long long seed = 0;
      if (!value() || !wholeNumber(v, UINT64_MAX, seed))
        return "--seed needs a whole number from 0 to 18446744073709551615";
      // Sets the optional, so a given seed of 0 can be told from no seed at all.
      o.seed = static_cast<uint64_t>(seed);
    } else if (a == "--render-scale") {
      double d = 0;
      if (!value() || !decimalNumber(v, d) || d < 0.25 || d > 1) return "--render-scale needs a number from 0.25 to 1";
      o.renderScale = static_cast<float>(d);
      // The default scale is 1 as well; this flag is what tells "--render-scale 1" from no option.
      o.renderScaleSet = true;
    } else if (a == "--msaa") {
      // The views compare the characters; comparing v itself with a literal would compare
      // pointers.
      if (!value() || (std::string_view(v) != "on" && std::string_view(v) != "off")) return "--msaa needs on or off";
      o.multisample = std::string_view(v) == "on" ? 1 : 0;
    } else if (a == "--frames") {
      unsigned long long frames = 0;
      if (!value() || !wholeNumber(v, INT_MAX, frames)) return "--frames needs a whole number from 0 to 2147483647";
      o.frames = static_cast<int>(frames);
    } else if (a == "--stutter") {
      // A missing value becomes an empty text, which has no colon and so ends in the same error as
      // a malformed one.
      const std::string s = value() ? v : "";
      const size_t colon = s.find(':');
      double chance = 0, ms = 0;
      if (colon == std::string::npos || !decimalNumber(s.substr(0, colon).c_str(), chance) ||
          !decimalNumber(s.substr(colon + 1).c_str(), ms) || chance > 1 || ms < 1 || ms > 10000)
        return "--stutter needs P:MS, a chance from 0 to 1 and milliseconds from 1 to 10000";
      o.stutterChance = chance;
      // Given in milliseconds, kept in seconds: "0.1:250" stores a chance of 0.1 and 0.25 seconds.
      o.stutterSeconds = ms / 1000;
    } else if (a == "--data-dir" || a == "--assets" || a == "--input" || a == "--report" || a == "--screenshot") {
      // An empty name would quietly mean the default (for --data-dir the player's own data).
      const bool folder = a == "--data-dir" || a == "--assets";
      if (!value() || !*v) return a + (folder ? " needs a folder" : " needs a file");
      // The last arm takes whatever name is left, so an option added to the condition above needs
      // an arm of its own here, or its value lands in screenshot.
      std::string& target = a == "--data-dir" ? o.dataDir
                            : a == "--assets" ? o.assetsDir
                            : a == "--input"  ? o.inputFile
                            : a == "--report" ? o.reportFile
                                              : o.screenshot;
      target = v;
    } else if (a == "--probe" || a == "--trace") {
      if (!value()) return a + " needs Object:Component.field";
      const std::string s = v;
      // The point is looked for after the colon, so one in the object's name does no harm. In
      // "InGame:CoreGame.state" the colon is at 6 and the point at 15. The tests below refuse an
      // empty object, component or field; further points belong to the field, where readProbe uses
      // them to go deeper.
      const size_t colon = s.find(':'), dot = s.find('.', colon == std::string::npos ? 0 : colon);
      if (colon == std::string::npos || colon == 0 || dot == std::string::npos || dot == colon + 1 ||
          dot + 1 == s.size())
        return a + " '" + s + "' is not of the form Object:Component.field";
      (a == "--probe" ? o.probes : o.traces).push_back(s);
    } else if (a == "--log-level") {
      LogLevel level;
      if (!value() || !log::parseLevel(v, level)) return "--log-level needs debug, info, warning or error";
      o.logLevel = level;
    } else if (a == "--size") {
      const std::string s = value() ? v : "";
      // Splits at the first lower-case x: "1280x720" gives "1280" and "720". In "1280x720x2" the
      // second part is "720x2", which wholeNumber refuses.
      const size_t x = s.find('x');
      unsigned long long w = 0, h = 0;
      if (x == std::string::npos || !wholeNumber(s.substr(0, x).c_str(), kMaxWindowSide, w) ||
          !wholeNumber(s.substr(x + 1).c_str(), kMaxWindowSide, h) || w < 64 || h < 64)
        return "--size needs WxH, each from 64 to 16384";
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else if (a == "--safe-insets") {
      const std::string s = value() ? v : "";
      size_t at = 0;
      for (int side = 0; side < 4; ++side) {
        // The first three numbers end at a comma and the fourth takes all the rest, so a fifth
        // number leaves a comma in the last piece and is refused. "0,0,44,34" gives left 0, right
        // 0, top 44 and bottom 34.
        const size_t comma = side < 3 ? s.find(',', at) : s.size();
        unsigned long long n = 0;
        if (comma == std::string::npos || !wholeNumber(s.substr(at, comma - at).c_str(), 4096, n))
          return "--safe-insets needs L,R,T,B, each a whole number of pixels from 0 to 4096";
        o.insets[side] = static_cast<float>(n);
        at = comma + 1;
      }
    } else {
      return "unknown option '" + a + "'";
    }
  }
  // Tested after the loop so that the two options clash in either order.
  if (o.virtualPad && o.headless) return "--virtual-pad needs the window: a headless run has no SDL devices";
  return {};
}

}  // namespace pitch
