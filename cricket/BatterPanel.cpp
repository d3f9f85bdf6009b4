/*
 * Keeps the numbers of one batting row together with the texts that show them. Each setter stores
 * its value and writes the text, and setRuns and setBalls also lead to refreshStrikeRate, so the
 * rate follows whichever of the two changed last.
 */
#include "cricket/BatterPanel.h"

#include "cricket/NumberText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace cricket {

using namespace pitch;

void showText(ui::Text* target, const std::string& text) {
  if (target) target->text = text;
}

void BatterPanel::reflect(TypeBuilder<BatterPanel>& t) {
  t.base<kit::QuarnelBehaviour>();
  t.field("tName", &BatterPanel::tName);
  t.field("tOutReason", &BatterPanel::tOutReason);
  t.field("tRuns", &BatterPanel::tRuns);
  t.field("tBalls", &BatterPanel::tBalls);
  t.field("tSR", &BatterPanel::tSR);
  t.field("tFours", &BatterPanel::tFours);
  t.field("tSixes", &BatterPanel::tSixes);
  t.field("tFOW", &BatterPanel::tFOW);
  t.field("colorThisToShowOutStatus", &BatterPanel::colorThisToShowOutStatus);
  t.field("enableToHighlight", &BatterPanel::enableToHighlight);
  t.field("iRuns", &BatterPanel::iRuns);
  t.field("iBalls", &BatterPanel::iBalls);
  t.field("iFours", &BatterPanel::iFours);
  t.field("iSixes", &BatterPanel::iSixes);
  t.handler("Reset", &BatterPanel::Reset);
}

void BatterPanel::refreshStrikeRate() {
  // Guards the division; the old text stays, which is why Reset writes the rate itself. For
  // example, 45 runs off 30 balls give 150.
  if (iBalls <= 0) return;
  const float rate = static_cast<float>(iRuns) / static_cast<float>(iBalls) * 100.0f;
  showText(tSR.get(), groupedDecimal(rate, 2));
}

void BatterPanel::setRuns(int v) {
  iRuns = v;
  showText(tRuns.get(), std::to_string(v));
  refreshStrikeRate();
}

void BatterPanel::setBalls(int v) {
  iBalls = v;
  showText(tBalls.get(), "(" + std::to_string(v) + ")");
  refreshStrikeRate();
}

void BatterPanel::setFours(int v) {
  iFours = v;
  showText(tFours.get(), std::to_string(v));
}

void BatterPanel::setSixes(int v) {
  iSixes = v;
  showText(tSixes.get(), std::to_string(v));
}

void BatterPanel::setFallOfWicket(int v) { showText(tFOW.get(), std::to_string(v)); }

// Clears the figures and the out reason but leaves the name, the status colour and the highlight
// to the caller. With the balls already at 0, setRuns(0) does not touch the strike rate.
void BatterPanel::Reset() {
  setSixes(0);
  setFours(0);
  setBalls(0);
  setRuns(0);
  setFallOfWicket(0);
  showText(tSR.get(), "0");
  showText(tOutReason.get(), "");
}

}  // namespace cricket
