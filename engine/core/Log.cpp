#include "engine/core/Log.h"

#include <cstdio>

namespace pitch::log {

namespace {
constexpr size_t kMaxLines = 20000;

struct State {
  std::vector<LogLine> lines;
  bool echo = true;
  LogLevel echoLevel = LogLevel::Warning;
  size_t dropped = 0;
};

State& state() {
  static State s;
  return s;
}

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
  State& s = state();
  if (s.echo && level >= s.echoLevel)
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
  // Keep the newest lines: a long soak run must not grow without bound.
  if (s.lines.size() >= kMaxLines) {
    s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxLines / 2);
    s.dropped += kMaxLines / 2;
  }
  s.lines.push_back({level, std::string(text)});
}

const std::vector<LogLine>& lines() { return state().lines; }
void clear() { state().lines.clear(); }
void setEcho(bool echo) { state().echo = echo; }
void setEchoLevel(LogLevel level) { state().echoLevel = level; }
LogLevel echoLevel() { return state().echoLevel; }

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
