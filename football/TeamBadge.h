#pragma once
// One side's badge wherever the match names a team: the team's shield on an image and its short
// name (from the text table, or the team file) on a text, for the side the match loaded under "Local" or "Visit".
// The scoreboard, the end panel and the goal banner show the two teams this way.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace football {

class TeamBadge : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<TeamBadge>& t);
  std::string side = "Local";            // "Local" or "Visit"
  pitch::Ref<pitch::GameObject> shield;  // carries the UI image
  pitch::Ref<pitch::GameObject> label;   // carries (or holds) the UI text

  // The team the match plays for a side: the stored choice, or the team set-up falls back to.
  static std::string teamOf(bool local);
  // The short name in the player's language ("GER", "ALE"): the text table's, else the team
  // file's, else the team's id.
  static std::string shortNameOf(const std::string& team);
  // Puts a team's shield and short name on the two objects (either may be missing).
  static void show(pitch::GameObject* shield, pitch::GameObject* label, const std::string& team);

  void start() override;
};

}  // namespace football
