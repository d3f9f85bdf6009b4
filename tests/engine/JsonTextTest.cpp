// The one reader of JSON from outside: a NUL byte anywhere is refused at its place, where the
// library alone would stop reading there and take what came before for the whole document.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/JsonText.h"

namespace pitch {
namespace {

using namespace std::string_literals;

TEST(JsonText, ANulByteAnywhereIsRefusedAtItsPlace) {
  const struct {
    std::string text;
    const char* at;  // empty: parses
  } cases[] = {
      {R"({"coins": 5})", ""},
      {R"({"name": "a\u0000b"})", ""},  // written as an escape, a NUL is a character like another
      {"{\"coins\": 5}\0{\"coins\": 9}"s, "line 1, column 13"},
      {"{\"coins\": 5}\n\0"s, "line 2, column 1"},
      {"{\"name\": \"a\0b\"}"s, "line 1, column 12"},
      {"// a comment\0\n{}"s, "line 1, column 13"},
      {"\0"s, "line 1, column 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    json out;
    std::string error;
    const bool parsed = parseJsonText(c.text, out, error);
    EXPECT_EQ(parsed, std::string(c.at).empty()) << error;
    if (!parsed) {
      EXPECT_EQ(error, std::string(c.at) + ": a NUL byte, which JSON text may not hold");
    }
  }
}

}  // namespace
}  // namespace pitch
