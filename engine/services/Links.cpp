/*
 * Turns a link key or a direct address into a checked http or https address and hands it to the
 * platform's browser. Links::open looks the text up in the key table first, then treats it as an
 * address if it contains a colon; both kinds must pass refusal, which returns the reason for a
 * rejection or null. The table is read on first use and kept, with the list of opened addresses,
 * on the current Run. Entries are not checked when the table loads, only when they are opened.
 */
#include "engine/services/Links.h"

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/services/LinksPlatform.h"
#include "engine/services/Resources.h"

namespace pitch {

namespace {
struct State {
  // Set even when loading fails, so an unreadable file leaves an empty table and is not read again
  // at each lookup.
  bool loaded = false;
  // std::less<> lets find take a string_view key without building a std::string.
  std::map<std::string, std::string, std::less<>> table;
  std::vector<std::string> opened;
};

State& st() { return Run::current().get<State>(); }

void ensureLoaded() {
  if (!st().loaded) Links::loadConfig(Links::defaultConfigPath());
}

// Log lines must not carry the control characters of a refused address.
std::string printable(std::string_view s) {
  std::string out;
  // unsigned char keeps UTF-8 bytes from 0x80 up out of the control range; as negative signed
  // values they would all be escaped.
  for (unsigned char c : s) {
    if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Only s is lowered, so prefix must be given in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// host[:port]: host a name of letters, digits, '-' and '.' (IPv4 is one of those), or an IPv6
// address in brackets; the port 1 to 5 digits.
bool validAuthority(std::string_view a) {
  std::string_view host = a, port;
  if (a.front() == '[') {
    const size_t close = a.find(']');
    if (close == std::string_view::npos || close == 1) return false;
    for (char c : a.substr(1, close - 1))
      if (!(isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.')) return false;
    // The bracketed part was checked above; clearing host keeps the loop below from rejecting its
    // brackets and colons.
    host = {};
    if (close + 1 < a.size()) {
      if (a[close + 1] != ':') return false;
      port = a.substr(close + 2);
      if (port.empty()) return false;
    }
  } else if (const size_t colon = a.find(':'); colon != std::string_view::npos) {
    host = a.substr(0, colon);
    // Cut at the first colon, so "a:80:90" gives the port "80:90", which the digit check below
    // turns down.
    port = a.substr(colon + 1);
    if (host.empty() || port.empty()) return false;
  }
  for (char c : host)
    if (!(isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '.')) return false;
  if (port.size() > 5) return false;
  for (char c : port)
    if (!isDigit(c)) return false;
  return true;
}

const char* refusal(std::string_view url) {
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return "it contains spaces or control characters";
  const size_t schemeLength = startsWithNoCase(url, "https://") ? 8 : startsWithNoCase(url, "http://") ? 7 : 0;
  if (schemeLength == 0) return "only http and https addresses are opened";
  const std::string_view rest = url.substr(schemeLength);
  // Browsers end the authority at a backslash too, so it counts as the end here; what follows
  // is path, query or fragment.
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#\\"));
  if (authority.empty()) return "it has no host";
  // "https://bank.example@attacker.example/" opens attacker.example: an address that names a user
  // before its host is refused rather than shown as something it is not.
  if (authority.find('@') != std::string_view::npos) return "it names a user before the host";
  // The size test guards the index: when the address ends with its host, there is no character
  // after it.
  if (rest.size() > authority.size() && rest[authority.size()] == '\\') return "it has a backslash after the host";
  return validAuthority(authority) ? nullptr : "its host is not a plain host name, IPv4 or [IPv6] address with a port";
}

}  // namespace

bool Links::isSafeAddress(std::string_view url) { return refusal(url) == nullptr; }

// Gives back a copy, so the result stays valid when the table is replaced later.
std::optional<std::string> Links::address(std::string_view key) {
  ensureLoaded();
  const auto& t = st().table;
  auto it = t.find(key);
  if (it == t.end()) return std::nullopt;
  return it->second;
}

bool Links::open(std::string_view keyOrUrl) {
  std::string url;
  if (auto a = address(keyOrUrl)) {
    // A stored address gets no exemption: it passes through the same refusal check as one given
    // directly.
    url = *a;
  } else if (keyOrUrl.find("://") != std::string_view::npos || keyOrUrl.find(':') != std::string_view::npos) {
    url = std::string(keyOrUrl);
  } else {
    log::warning("links: refused \"{}\": no link has that name and it is not an address", printable(keyOrUrl));
    return false;
  }
  if (const char* why = refusal(url)) {
    log::warning("links: refused \"{}\": {}", printable(url), why);
    return false;
  }
  // Kept before the browser is tried, so the list also fills in runs without one. The address can
  // be logged as it is, because refusal has turned away control characters.
  st().opened.push_back(url);
  log::info("opening {}", url);
  if (links_platform::browserAvailable()) links_platform::startBrowser(url);
  return true;
}

const std::vector<std::string>& Links::opened() { return st().opened; }

std::string Links::defaultConfigPath() { return Resources::assetPath("config/links.json"); }

bool Links::loadConfig(const std::string& path) {
  std::string text;
  if (!readTextFile(path, text)) {
    State& s = st();
    s.loaded = true;
    s.table.clear();
    log::warning("links: cannot read {} ({}); no links", path, readErrorText(errno));
    return false;
  }
  return loadConfigText(text, path);
}

// The old table is dropped before parsing, so a failed load leaves no links instead of the
// previous ones.
bool Links::loadConfigText(std::string_view text, std::string_view source) {
  State& s = st();
  s.loaded = true;
  s.table.clear();
  nlohmann::json root;
  std::string error;
  // Comments are switched off here, so a file that contains them counts as invalid JSON.
  if (!parseJsonText(text, root, error, {.comments = false})) {
    log::warning("{}: not valid JSON ({}); no links", source, error);
    return false;
  }
  if (!root.is_object()) {
    log::warning("{}: expected an object of key -> address; no links", source);
    return false;
  }
  for (auto it = root.begin(); it != root.end(); ++it) {
    if (!it->is_string()) {
      log::warning("{}: \"{}\" is not a text address; left out", source, it.key());
      continue;
    }
    s.table[it.key()] = it->get<std::string>();
  }
  return true;
}

void Links::resetForTests() { st() = State(); }

}  // namespace pitch
