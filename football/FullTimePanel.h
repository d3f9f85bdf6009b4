#pragma once
// What the full-time panel shows besides the result the match controller chose: the time of the
// final whistle, both teams' scorers and statistics, the highlights button (only after goals),
// the crowd heard under the panel, and for a won cup its cheer. It fills itself the first time
// the end-of-match routine brings the panel up (its scale turns from 0), and changes nothing of
// the match. The result's buttons the controller left shown stand one under another in the order
// of `buttons` (going on, playing again, home), whichever of them a result shows; the HUD's clock
// box, whose time the panel repeats, goes under it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace football {

class CoreGame;
class MatchStats;

class FullTimePanel : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<FullTimePanel>& t);
  pitch::Ref<pitch::GameObject> matchClock;  // the HUD clock, whose time the panel repeats
  pitch::Ref<pitch::GameObject> clock;
  pitch::Ref<pitch::GameObject> localScorers, visitScorers;
  // Shots, on target, passes completed, tackles won, possession: one text per figure and side.
  std::vector<pitch::Ref<pitch::GameObject>> localValues, visitValues;
  pitch::Ref<pitch::GameObject> highlightsButton;
  pitch::Ref<pitch::GameObject> crowd;                 // inactive until the panel shows
  pitch::Ref<pitch::GameObject> champions;             // the cup-won message
  pitch::Ref<pitch::GameObject> championsCheer;        // inactive until the panel shows a won cup
  std::vector<pitch::Ref<pitch::GameObject>> hidden;   // not drawn once the panel shows
  std::vector<pitch::Ref<pitch::GameObject>> buttons;  // shown ones stacked from the first slot
  float buttonsTop = -36, buttonsStep = 56;            // the slots' heights in their parent

  // "Pryor 20'" lines of one side's goals, oldest first.
  static std::string scorerLines(const MatchStats& stats, bool local);
  bool shown() const { return shown_; }

  void start() override;
  void lateUpdate() override;

 private:
  void fill();
  void stackButtons();
  pitch::Ref<CoreGame> core_;
  bool shown_ = false;
};

}  // namespace football
