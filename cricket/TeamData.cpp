/*
 * Turns the teams text into the list of playable teams. Parse goes through the text once, opening
 * a team at each "#" line and applying the lines after it to the team opened last, then drops the
 * teams that have too few batters. Because that shifts indices, it can also report where each "#"
 * line ended up, which indexOfPlaceInFile uses to look up a team by its place in the file. awake
 * publishes the component as the single instance and fills both lists from the resource.
 */
#include "cricket/TeamData.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "engine/core/Log.h"
#include "engine/services/Resources.h"
#include "kit/UtilityExtensions.h"

namespace cricket {

using namespace pitch;
using kit::UtilityExtensions;

namespace {

// The cast matters: std::isspace is undefined for a negative char, which bytes of UTF-8 text can
// be.
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// An integer with optional surrounding white space (a carriage return included) and sign.
std::optional<int> parseInt(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  // std::from_chars accepts a minus sign but no plus.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Comparing `end` refuses trailing text such as "12a", and `ec` covers a number too large for an
  // int.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// "r, g, b[, ...]" on a 0 to 255 scale; the parts beyond the third are ignored.
std::optional<Color> parseColour(std::string_view s, std::string& why) {
  int c[3] = {0, 0, 0};
  size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    // A start beyond the end means that the last part had no comma after it. "10, 20" has 6
    // characters, so `start` is 7 when the third part is due. In "10,20," it is 6, and the empty
    // third part fails as a number instead.
    if (start > s.size()) {
      why = "a colour needs three parts, red, green and blue";
      return std::nullopt;
    }
    const size_t comma = s.find(',', start);
    const std::string_view part = s.substr(start, comma == std::string_view::npos ? s.size() - start : comma - start);
    const auto v = parseInt(part);
    if (!v) {
      why = "'" + std::string(part) + "' is not a whole number";
      return std::nullopt;
    }
    c[i] = *v;
    start = comma == std::string_view::npos ? s.size() + 1 : comma + 1;
  }
  return Color(static_cast<float>(c[0]) / 255.0f, static_cast<float>(c[1]) / 255.0f, static_cast<float>(c[2]) / 255.0f,
               1);
}

// Names are shown on panels and the scoreboard; a name of megabytes is a broken file.
std::string cutName(std::string name, bool& cut) {
  cut = name.size() > TeamData::kMaxNameBytes;
  if (!cut) return name;
  // name[end] is the first byte to go. If a two-byte character fills bytes 63 and 64, byte 64 is a
  // continuation byte, so the cut moves back to 63 and drops the character whole.
  size_t end = TeamData::kMaxNameBytes;
  // Not inside a character: back over UTF-8 continuation bytes.
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  name.resize(end);
  return name;
}

std::string upperFirstThree(std::string_view name) {
  std::string out(name.substr(0, 3));
  for (char& ch : out) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return out;
}

}  // namespace

void TeamData::reflect(TypeBuilder<TeamData>& t) {
  t.field("readFrom", &TeamData::readFrom);
  t.field("teams", &TeamData::teams);
}

// The pointer leads into `teams`, so it must not be held across a change to that list.
Team* TeamData::team(int index) {
  return UtilityExtensions::IsValidIndexFor(index, teams) ? &teams[static_cast<size_t>(index)] : nullptr;
}

// If the second of three teams was left out, placesInFile is {0, -1, 1}: place 2 gives index 1 and
// place 1 gives -1.
int TeamData::indexOfPlaceInFile(int place) const {
  if (placesInFile.empty()) return UtilityExtensions::IsValidIndexFor(place, teams) ? place : -1;
  return UtilityExtensions::IsValidIndexFor(place, placesInFile) ? placesInFile[static_cast<size_t>(place)] : -1;
}

std::vector<Team> TeamData::Parse(std::string_view text, std::string_view source, std::vector<int>* places) {
  std::vector<Team> out;
  // Runs parallel to `out`, whereas placeOf has an entry for each "#" line accepted or refused, so
  // the two can differ in length.
  std::vector<size_t> startsAt;  // each team's "#" line
  std::vector<int> placeOf;      // each "#" line's team in `out`, -1 for one left out
  bool skippingBlock = false, batterLimitLogged = false;
  size_t lineNo = 0, start = 0;
  auto shown = [](std::string_view line) {
    return line.size() <= kMaxNameBytes ? std::string(line) : std::string(line.substr(0, kMaxNameBytes)) + "...";
  };
  auto bad = [&](std::string_view line, const std::string& why) {
    log::warning("cricket teams {}: line {} skipped ({}): \"{}\"", source, lineNo, why, shown(line));
  };
  auto cut = [&](std::string name) {
    bool wasCut = false;
    std::string kept = cutName(std::move(name), wasCut);
    if (wasCut)
      log::warning("cricket teams {}: line {}: a name longer than {} bytes is cut to \"{}\"", source, lineNo,
                   kMaxNameBytes, kept);
    return kept;
  };
  // `start` at size + 1 marks the end, so a last line without a line feed is still read. Text that
  // ends in a line feed yields one more empty line, which is skipped.
  while (start <= text.size()) {
    const size_t lf = text.find('\n', start);
    const std::string_view line = text.substr(start, lf == std::string_view::npos ? text.size() - start : lf - start);
    start = lf == std::string_view::npos ? text.size() + 1 : lf + 1;
    ++lineNo;
    if (line.empty()) continue;
    if (line.front() == '#') {
      // Counts the teams opened so far, including those dropped later for want of batters.
      // Breaking off before placeOf grows leaves the remaining places without an entry, and
      // indexOfPlaceInFile answers -1 for them.
      if (out.size() == kMaxTeams) {
        log::warning("cricket teams {}: line {}: more than {} teams; this one and the rest of the file are left out",
                     source, lineNo, kMaxTeams);
        break;
      }
      std::string name(line.substr(1));
      Team t;
      const size_t slash = name.find('/');
      // The three-character minimum applies only without a slash, since upperFirstThree needs the
      // characters: "#A/B" is accepted.
      if (slash != std::string::npos) {
        t.shortName = name.substr(slash + 1);
        t.name = name.substr(0, slash);
      } else if (name.size() < 3) {
        bad(line, "a team name needs three characters or a short name after '/'; the team is left out");
        skippingBlock = true;
        // The refused line still takes up a place, which keeps the places of the teams after it
        // right.
        placeOf.push_back(-1);
        continue;
      } else {
        t.name = name;
        t.shortName = upperFirstThree(name);
      }
      t.name = cut(std::move(t.name));
      t.shortName = cut(std::move(t.shortName));
      skippingBlock = false;
      batterLimitLogged = false;
      placeOf.push_back(static_cast<int>(out.size()));
      out.push_back(std::move(t));
      startsAt.push_back(lineNo);
      continue;
    }
    if (out.empty() || skippingBlock) continue;
    Team& team = out.back();
    std::string why;
    // These are searches anywhere in the line, so their order decides: a line with both "Skill-"
    // and a "." is read as a skill and not as a batter.
    if (line.find("Skill-") != std::string_view::npos) {
      const auto v = parseInt(UtilityExtensions::Without(line, "Skill-"));
      if (v)
        team.skill = *v;
      else
        bad(line, "the skill is not a whole number");
    } else if (line.find("Sleeve-") != std::string_view::npos) {
      if (const auto c = parseColour(UtilityExtensions::Without(line, "Sleeve-"), why))
        team.sleeve = *c;
      else
        bad(line, why);
    } else if (line.find("Skin-") != std::string_view::npos) {
      if (const auto c = parseColour(UtilityExtensions::Without(line, "Skin-"), why))
        team.skin = *c;
      else
        bad(line, why);
    } else if (line.find("Jersey-") != std::string_view::npos) {
      if (const auto c = parseColour(UtilityExtensions::Without(line, "Jersey-"), why)) {
        team.jersey = *c;
        // An alpha of 0 marks sleeves not yet set, and parseColour always gives 1. A "Sleeve-"
        // colour therefore holds whether it comes before or after the jersey's.
        if (team.sleeve.a == 0) team.sleeve = *c;
      } else {
        bad(line, why);
      }
    } else if (const size_t dot = line.find('.'); dot != std::string_view::npos) {
      // With the dot at 0, `dot - 1` below would wrap round to a huge position and substr would
      // throw.
      if (dot == 0) {
        bad(line, "a batter's line starts with an initial before the '.'");
        continue;
      }
      if (team.players.size() == kMaxBatters) {
        // One warning per team; the flag is lowered again when the next team opens.
        if (!batterLimitLogged)
          log::warning("cricket teams {}: line {}: team \"{}\" has {} batters already; the further ones are left out",
                       source, lineNo, team.name, kMaxBatters);
        batterLimitLogged = true;
        continue;
      }
      // Starting one character before the dot drops whatever precedes the initial: "* A. Bat"
      // becomes "A. Bat".
      team.players.push_back({cut(std::string(line.substr(dot - 1))), false});
    }
  }
  // An innings needs two batters at the crease: a side without them could not bat at all.
  std::vector<Team> playable;
  // Maps an index in `out` to one in `playable`. Batter counts of 11, 1 and 11 give {0, -1, 1}.
  std::vector<int> kept(out.size(), -1);
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i].players.size() >= 2) {
      kept[i] = static_cast<int>(playable.size());
      playable.push_back(std::move(out[i]));
      continue;
    }
    log::warning(
        "cricket teams {}: line {}: team \"{}\" has {} batter{}, and an innings needs two; the team is left out",
        source, startsAt[i], out[i].name, out[i].players.size(), out[i].players.size() == 1 ? "" : "s");
  }
  if (places) {
    places->clear();
    // Joins the two steps: placeOf {0, -1, 1, 2}, with its second "#" line refused, and kept {0,
    // -1, 1} give places {0, -1, -1, 1}.
    for (int read : placeOf) places->push_back(read < 0 ? -1 : kept[static_cast<size_t>(read)]);
  }
  return playable;
}

void TeamData::awake() {
  // Set before the early return, so teams given in content can be reached through `single` as
  // well.
  single = this;
  if (readFrom.empty()) return;  // teams given in content stand as they are
  // Cleared before loading, so a resource that cannot be read leaves no teams rather than the
  // earlier ones.
  teams.clear();
  placesInFile.clear();
  if (const auto text = Resources::loadText(readFrom)) teams = Parse(*text, readFrom, &placesInFile);
}

}  // namespace cricket
