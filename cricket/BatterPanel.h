#pragma once
// One row of the batting card: a batter's name, how out, runs, balls faced, strike rate, fours,
// sixes and the fall of wicket. The counters change only through their setters, which write the
// text at once; the strike rate (runs per hundred balls, two decimals) is refreshed whenever the
// runs or the balls are set and at least one ball has been faced.

#include <string>

#include "kit/QuarnelBehaviour.h"

namespace pitch {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace pitch

namespace cricket {

class BatterPanel : public kit::QuarnelBehaviour {
 public:
  static void reflect(pitch::TypeBuilder<BatterPanel>& t);
  pitch::Ref<pitch::ui::Text> tName;
  pitch::Ref<pitch::ui::Text> tOutReason;
  pitch::Ref<pitch::ui::Text> tRuns;
  pitch::Ref<pitch::ui::Text> tBalls;
  pitch::Ref<pitch::ui::Text> tSR;
  pitch::Ref<pitch::ui::Text> tFours;
  pitch::Ref<pitch::ui::Text> tSixes;
  pitch::Ref<pitch::ui::Text> tFOW;
  pitch::Ref<pitch::ui::Image> colorThisToShowOutStatus;
  pitch::Ref<pitch::GameObject> enableToHighlight;
  int iRuns = 0, iBalls = 0, iFours = 0, iSixes = 0;

  int Runs() const { return iRuns; }
  void setRuns(int v);
  int Balls() const { return iBalls; }
  void setBalls(int v);
  int Fours() const { return iFours; }
  void setFours(int v);
  int Sixes() const { return iSixes; }
  void setSixes(int v);
  void setFallOfWicket(int v);

  void Reset();

 private:
  void refreshStrikeRate();
};

// Writes `text` into a text component when there is one.
void showText(pitch::ui::Text* target, const std::string& text);

}  // namespace cricket
