#pragma once
// Reading JSON documents from content, stores and scripts, and writing JSON for people.
//
// Every document from outside goes through parseJsonText: it never throws, gives each failure a
// line and column, refuses numbers beyond a double ("1e999"), a NUL byte anywhere (which the
// library would take for the end of the text) and nesting deeper than a limit, so that nothing
// later (copies, dumps, loaders walking the tree) can run out of stack.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace pitch {

using json = nlohmann::json;

// Far deeper than any content needs (a scene's object tree 64 levels deep is about 130).
inline constexpr int kMaxJsonDepth = 256;

struct JsonTextOptions {
  bool comments = true;  // "//" and "/* */" comments, as content files use
  int maxDepth = kMaxJsonDepth;
};

// False with `error` = "line L, column C: reason" when the text is not one JSON document within
// the limits; `out` is untouched then.
bool parseJsonText(std::string_view text, json& out, std::string& error, JsonTextOptions options = {});

// A whole number in [lo, hi]: an integer, or a number like 3.0. False for anything else, with no
// cast outside the target's range on the way.
bool jsonWholeNumber(const json& j, long long lo, long long hi, long long& out);
// A number that fits a float (a double beyond the float range would turn into infinity).
bool jsonFloat(const json& j, float& out);

// "line L, column C" of a byte offset.
std::string lineAndColumn(std::string_view text, size_t byte);

// JSON text that never throws: text that is not UTF-8 comes out with replacement characters.
std::string dumpJson(const json& j, int indent = -1);

// A value as it reads in an error message: short, printable, never throwing.
std::string jsonExcerpt(const json& j, size_t maxChars = 60);

}  // namespace pitch
