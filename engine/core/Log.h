#pragma once
// The engine's log. Every line is kept in memory (bounded) so tests and the headless report can
// read what was said, whatever its level; standard error shows only the lines at or above the
// echo level (warnings and errors unless asked for more), so a player's terminal stays quiet.
// A line is plain text, or a format string with arguments in the {} style:
//
//   log::info("scene loaded");
//   log::warning("audio: clip \"{}\": {}; playing silence instead", name, why);

#include <fmt/core.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pitch {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace log {
void write(LogLevel level, std::string_view text);

inline void info(std::string_view text) { write(LogLevel::Info, text); }
inline void warning(std::string_view text) { write(LogLevel::Warning, text); }
inline void error(std::string_view text) { write(LogLevel::Error, text); }
inline void debug(std::string_view text) { write(LogLevel::Debug, text); }

template <class... A>
requires(sizeof...(A) > 0) void info(fmt::format_string<A...> format, A&&... args) {
  write(LogLevel::Info, fmt::format(format, std::forward<A>(args)...));
}
template <class... A>
requires(sizeof...(A) > 0) void warning(fmt::format_string<A...> format, A&&... args) {
  write(LogLevel::Warning, fmt::format(format, std::forward<A>(args)...));
}
template <class... A>
requires(sizeof...(A) > 0) void error(fmt::format_string<A...> format, A&&... args) {
  write(LogLevel::Error, fmt::format(format, std::forward<A>(args)...));
}
template <class... A>
requires(sizeof...(A) > 0) void debug(fmt::format_string<A...> format, A&&... args) {
  write(LogLevel::Debug, fmt::format(format, std::forward<A>(args)...));
}

const std::vector<LogLine>& lines();
void clear();
// True when some captured line contains the text.
bool contains(std::string_view text);
// Stops echoing to standard error (tests and headless runs keep the capture only).
void setEcho(bool echo);
bool echoing();
// The least level echoed to standard error; Warning until set.
void setEchoLevel(LogLevel level);
LogLevel echoLevel();
// Echoes warnings and errors again, as at the start: the terminal is the process's, not a run's.
void resetEcho();
const char* levelName(LogLevel level);
// "debug", "info", "warning", "error"; false for anything else.
bool parseLevel(std::string_view name, LogLevel& out);
}  // namespace log

}  // namespace pitch
