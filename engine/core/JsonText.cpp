#include "engine/core/JsonText.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

namespace pitch {

namespace {
using Dom = nlohmann::detail::json_sax_dom_parser<json>;

// The library's own tree builder, with a depth count in front and the position of a failure
// kept instead of thrown.
class DepthLimitedSax {
 public:
  DepthLimitedSax(json& root, int maxDepth) : dom_(root, false), maxDepth_(maxDepth) {}

  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(json::number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(json::number_float_t v, const json::string_t& s) { return dom_.number_float(v, s); }
  bool string(json::string_t& v) { return dom_.string(v); }
  bool binary(json::binary_t& v) { return dom_.binary(v); }
  bool key(json::string_t& v) { return dom_.key(v); }
  bool start_object(std::size_t n) { return enter() && dom_.start_object(n); }
  bool end_object() {
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t n) { return enter() && dom_.start_array(n); }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  template <class Exception>
  bool parse_error(std::size_t position, const std::string&, const Exception& e) {
    failed_ = true;
    position_ = position;
    message_ = e.what();
    id_ = e.id;
    return false;
  }

  bool tooDeep() const { return tooDeep_; }
  bool failed() const { return failed_; }
  size_t position() const { return position_; }
  int id() const { return id_; }
  const std::string& message() const { return message_; }

 private:
  bool enter() {
    if (++depth_ <= maxDepth_) return true;
    tooDeep_ = true;
    return false;
  }

  Dom dom_;
  int maxDepth_;
  int depth_ = 0;
  bool tooDeep_ = false;
  bool failed_ = false;
  size_t position_ = 0;
  int id_ = 0;
  std::string message_;
};

// The offset of the bracket that opens level maxDepth + 1, skipping strings and comments.
size_t offsetOfDepth(std::string_view t, int maxDepth, bool comments) {
  int depth = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '"') {
      for (++i; i < t.size() && t[i] != '"'; ++i)
        if (t[i] == '\\') ++i;
    } else if (comments && c == '/' && i + 1 < t.size() && t[i + 1] == '/') {
      while (i < t.size() && t[i] != '\n') ++i;
    } else if (comments && c == '/' && i + 1 < t.size() && t[i + 1] == '*') {
      const size_t end = t.find("*/", i + 2);
      i = end == std::string_view::npos ? t.size() : end + 1;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return t.size();
}

// "[json.exception.parse_error.101] parse error at line 1, column 4: syntax error ..." ->
// "syntax error ...": the position is given separately.
std::string reason(const std::string& what) {
  std::string m = what;
  if (const size_t close = m.find("] "); m.rfind("[json.exception.", 0) == 0 && close != std::string::npos)
    m = m.substr(close + 2);
  if (m.rfind("parse error", 0) == 0)
    if (const size_t colon = m.find(": "); colon != std::string::npos) m = m.substr(colon + 2);
  return m;
}
}  // namespace

bool jsonWholeNumber(const json& j, long long lo, long long hi, long long& out) {
  if (j.is_number_unsigned()) {
    const uint64_t u = j.get<uint64_t>();
    if (hi < 0 || u > static_cast<uint64_t>(hi)) return false;
    out = static_cast<long long>(u);
  } else if (j.is_number_integer()) {
    out = j.get<int64_t>();
  } else if (j.is_number_float()) {
    // The range test comes before the cast: casting a double outside the target is undefined.
    // (hi + 1.0 rounds to 2^63 for the largest hi, which is still the right open bound.)
    const double d = j.get<double>();
    if (!(d >= static_cast<double>(lo) && d < static_cast<double>(hi) + 1.0) || d != std::trunc(d)) return false;
    out = static_cast<long long>(d);
    return true;
  } else {
    return false;
  }
  return out >= lo && out <= hi;
}

bool jsonFloat(const json& j, float& out) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return false;
  out = static_cast<float>(d);
  return true;
}

std::string lineAndColumn(std::string_view text, size_t byte) {
  size_t line = 1, col = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

bool parseJsonText(std::string_view text, json& out, std::string& error, JsonTextOptions options) {
  // The library reads a NUL byte as the end of the text, so whatever follows one would be dropped
  // without a word; JSON has no place for one (inside a string it is written \u0000).
  if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
    error = lineAndColumn(text, nul) + ": a NUL byte, which JSON text may not hold";
    return false;
  }
  json root;
  DepthLimitedSax sax(root, options.maxDepth);
  const bool ok = json::sax_parse(text.begin(), text.end(), &sax, json::input_format_t::json, true, options.comments);
  if (ok && !sax.failed() && !sax.tooDeep()) {
    out = std::move(root);
    return true;
  }
  if (sax.tooDeep()) {
    error = lineAndColumn(text, offsetOfDepth(text, options.maxDepth, options.comments)) + ": nested more than " +
            std::to_string(options.maxDepth) + " levels deep";
  } else if (sax.id() == 406) {
    // The library's word for a number beyond a double: "number overflow parsing '1e999'".
    std::string m = reason(sax.message());
    const size_t q = m.find('\'');
    const std::string number = q == std::string::npos ? std::string() : m.substr(q + 1, m.rfind('\'') - q - 1);
    // The position is just past the number.
    const size_t at = sax.position() >= number.size() ? sax.position() - number.size() : 0;
    error = lineAndColumn(text, at) + ": the number " + number + " is out of range";
  } else {
    // Positions count characters read, one past the offending one.
    error = lineAndColumn(text, sax.position() > 0 ? sax.position() - 1 : 0) + ": " + reason(sax.message());
  }
  return false;
}

std::string dumpJson(const json& j, int indent) { return j.dump(indent, ' ', false, json::error_handler_t::replace); }

std::string jsonExcerpt(const json& j, size_t maxChars) {
  std::string s = dumpJson(j);
  if (s.size() <= maxChars) return s;
  // Cut on a character boundary so the message stays UTF-8.
  size_t cut = maxChars;
  while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
  s.resize(cut);
  return s + "...";
}

}  // namespace pitch
