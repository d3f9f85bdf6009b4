#pragma once
// Opening web and store pages from menus: the one way the game opens an address.
//
// Menus name their pages by key; the addresses live in assets/config/links.json (key -> URL) so
// they can change without code. Only http and https addresses with a plain host are ever opened
// (none that names a user before the host, which would hide the real one), and the browser is
// started without a shell (xdg-open with the address as one argument), so nothing in an address
// can run a command. In headless runs and CI (PITCHSIDE_NO_BROWSER=1, or no display) the address
// is only logged as "opening <url>". Every opened address is also kept in a list tests read.
//
// Keys: liveCricketFixtures, liveFootballScores, liveStreamingCricket, liveStreamingFootball (both
// a single space, so they open nothing), storePage (this game), developerPage (the maker's other
// games), otherGamePool, otherGameGirlShooting, otherGamePoolGamers, privacyPolicy,
// informationPage.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pitch {

class Links {
 public:
  // Opens the address stored under a key, or an address given directly. False, with a log line
  // naming what was refused, for an unknown key or an address that is not a plain http(s) URL.
  static bool open(std::string_view keyOrUrl);

  // The address stored under a key.
  static std::optional<std::string> address(std::string_view key);
  // An http or https URL with a plain host (and port), no user before the host, and no spaces or
  // control characters.
  static bool isSafeAddress(std::string_view url);

  // Addresses opened (or, without a browser, logged) since the last reset, oldest first.
  static const std::vector<std::string>& opened();

  // Replaces the key table. False, keeping an empty table, when unreadable or not a JSON object
  // of strings.
  static bool loadConfig(const std::string& path);
  static bool loadConfigText(std::string_view text, std::string_view source);
  static std::string defaultConfigPath();  // assets/config/links.json, read on first use

  // Forgets the table (re-read on next use) and the opened list.
  static void resetForTests();
};

}  // namespace pitch
