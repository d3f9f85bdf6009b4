#pragma once
// The cricket team list, read from the shipped teams text file when the component is created.
//
// The file is cut into lines at line feeds only (a carriage return stays on the line, in names
// too; numbers tolerate it). Line by line, the first rule that applies:
//   ""                     skipped
//   "#Name" or "#Name/SN"  a new team: the short name after the first "/", or the name's first
//                          three characters in upper case; skill 100, white skin
//   before the first team  ignored
//   contains "Skill-"      the skill: the integer left once "Skill-" is taken out
//   contains "Sleeve-"     sleeve colour "r, g, b" on a 0 to 255 scale (further parts ignored)
//   contains "Skin-"       skin colour, the same way
//   contains "Jersey-"     jersey colour; the sleeves take it too until a "Sleeve-" line is read
//   contains "."           a batter: the text from one character before the first "." to the end
//   anything else          ignored
// A malformed line (a team name under three characters without "/", a batter line starting with
// ".", a colour with fewer than three parts, a number that is not an integer) is reported in the
// log with its line number and skipped; after a malformed team line its block is skipped up to
// the next team, so its batters never join the team before it. The teams read so far are kept.
//
// A team with fewer than two batters cannot bat and is left out, with the line of its "#" in the
// log; so is every team after the first kMaxTeams, every batter after a team's first
// kMaxBatters, and a name is cut to kMaxNameBytes: a file of megabytes reads in a moment and
// makes no more panels than a picker can show.

#include <string>
#include <string_view>
#include <vector>

#include "cricket/Team.h"
#include "engine/core/Component.h"

namespace cricket {

class TeamData : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<TeamData>& t);
  static inline pitch::Ref<TeamData> single;
  static constexpr size_t kMaxTeams = 100;
  static constexpr size_t kMaxBatters = 100;
  static constexpr size_t kMaxNameBytes = 64;

  std::string readFrom;  // resource path of the teams file, e.g. "Cricket/Teams"
  std::vector<Team> teams;
  // For each team the file starts (each "#" line), in file order, its index in `teams`, or -1
  // when it was left out; empty for teams given in content, whose places are their indices.
  std::vector<int> placesInFile;

  // Team `index`, or null when there is no such team.
  Team* team(int index);
  int teamCount() const { return static_cast<int>(teams.size()); }
  // The index in `teams` of the team at that place in the file; -1 when the file left it out or
  // has no such place. Content that counts teams as the file lists them (the tournament's pools)
  // reads it so, and a team left out shifts no other team into its place.
  int indexOfPlaceInFile(int place) const;

  // Reads a teams file; `source` names it in log lines. With `places`, fills it as
  // `placesInFile`.
  static std::vector<Team> Parse(std::string_view text, std::string_view source, std::vector<int>* places = nullptr);

  void awake() override;
};

}  // namespace cricket
