#pragma once
// A cricket team and its batters, as read from the teams file (TeamData). A team's position in
// the team list is its identity everywhere else (team panels, opponents), except in the scene's
// tournament pools, which count teams as the file lists them.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Registry.h"

namespace cricket {

struct Player1 {
  std::string name;
  bool isOut = false;

  static void describe(pitch::StructFields<Player1>& f) {
    f.field("name", &Player1::name);
    f.field("isOut", &Player1::isOut);
  }
};

struct Team {
  std::string name;
  std::string shortName;
  int skill = 100;  // percent: the chance of going through in a computer-decided pool draw
  pitch::Color jersey{0, 0, 0, 0};
  pitch::Color sleeve{0, 0, 0, 0};  // the jersey colour unless the file says otherwise
  pitch::Color skin{1, 1, 1, 1};
  std::vector<Player1> players;  // the batting order

  static void describe(pitch::StructFields<Team>& f) {
    f.field("name", &Team::name);
    f.field("shortName", &Team::shortName);
    f.field("skill", &Team::skill);
    f.field("jersey", &Team::jersey);
    f.field("sleeve", &Team::sleeve);
    f.field("skin", &Team::skin);
    f.field("players", &Team::players);
  }
};

}  // namespace cricket
