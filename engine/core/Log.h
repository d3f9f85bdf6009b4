#pragma once
// The engine's log. Every line is kept in memory (bounded) so tests and the headless report can
// read what was said; lines also go to standard error unless muted.

#include <cstdarg>
#include <string>
#include <string_view>
#include <vector>

namespace pitch {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace log {
void write(LogLevel level, std::string_view text);
void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void debug(std::string_view text);
// printf-style convenience for the engine's own lines.
void infof(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void warningf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void errorf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

const std::vector<LogLine>& lines();
void clear();
// True when some captured line contains the text.
bool contains(std::string_view text);
// Stops echoing to standard error (tests and headless runs keep the capture only).
void setEcho(bool echo);
const char* levelName(LogLevel level);
}  // namespace log

}  // namespace pitch
