/*
 * Sends a written line to standard error if echoing is on and its level reaches the echo level,
 * then stores it, whatever its level, in the current run's buffer, which lines() and contains()
 * read. The echo settings are one static for the whole process, so they carry over from run to run
 * until resetEcho(), while the buffer is looked up through Run::current() on each call.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/Run.h"

namespace pitch::log {

namespace {
constexpr size_t kMaxLines = 20000;

// The terminal is the process's; the lines a report and a test read are the run's.
struct Echo {
  bool on = true;
  LogLevel level = LogLevel::Warning;
};

struct Lines {
  std::vector<LogLine> lines;
  size_t dropped = 0;
};

Echo& echo() {
  static Echo e;
  return e;
}

Lines& state() { return Run::current().get<Lines>(); }

}  // namespace

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void write(LogLevel level, std::string_view text) {
  const Echo& e = echo();
  if (e.on && level >= e.level)
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
  // Keep the newest lines: a long soak run must not grow without bound.
  Lines& s = state();
  // At 20000 lines the oldest 10000 go in one erase, so moving the rest down is paid once per
  // 10000 writes instead of on each. References to elements of lines() do not survive this.
  if (s.lines.size() >= kMaxLines) {
    s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxLines / 2);
    s.dropped += kMaxLines / 2;
  }
  s.lines.push_back({level, std::string(text)});
}

const std::vector<LogLine>& lines() { return state().lines; }
void clear() { state().lines.clear(); }
void setEcho(bool on) { echo().on = on; }
bool echoing() { return echo().on; }
void resetEcho() { echo() = Echo{}; }
void setEchoLevel(LogLevel level) { echo().level = level; }
LogLevel echoLevel() { return echo().level; }

bool parseLevel(std::string_view name, LogLevel& out) {
  for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error})
    if (name == levelName(l)) {
      out = l;
      return true;
    }
  return false;
}

bool contains(std::string_view text) {
  for (const LogLine& l : state().lines)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace pitch::log
