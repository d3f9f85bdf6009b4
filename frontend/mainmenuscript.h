#pragma once
// The main menu: every menu button is bound to one handler here. Handlers show or hide the
// menu's panels, ask for an advertisement, open a page, or load another mode, some after the
// loading overlay has shown for a few seconds of game time. A pending delayed load is never
// cancelled by another button.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace frontend {

class mainmenuscript : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<mainmenuscript>& t);
  pitch::Ref<pitch::GameObject> CommingSoonPanel, shop, coins, SelectToPlayPanel, slideteamselection, panel2,
      clubdetails, Loading2, SoonPanel, winner1, winner2, winner3, winner4;
  // The loading screen of the way to cricket, with its own picture and tips; Loading2 without it.
  pitch::Ref<pitch::GameObject> cricketLoading;

  void start() override;

  void CommingSoonPanelActive();
  void Close();
  void ShopPanel();
  void ShopClose();
  void CoinsPanel();
  void CoinClose();
  void Trainingpanel();
  void SideSelection();
  void SelectToplay();
  void panel2Open();
  void Clubdetailsopen();
  void Cricket();
  void loadcric();
  void Load2Ads();
  void Soon();
  void Winner1() { winnerAfterLoading("win1"); }
  void Winner2() { winnerAfterLoading("win2"); }
  void Winner3() { winnerAfterLoading("win3"); }
  void Winner4() { winnerAfterLoading("win4"); }
  void win1() { showWinner(winner1); }
  void win2() { showWinner(winner2); }
  void win3() { showWinner(winner3); }
  void win4() { showWinner(winner4); }
  void LiveCricket();
  void LiveFootball();
  void LiveStreamingCricket();
  void LiveStreamingFootball();
  void RateUS();
  void More();
  void Pool();
  void GirlShooting();
  void PoolGamers();
  void Privacy();

  // Seconds of game time the loading overlay shows before a delayed step.
  static constexpr float kLoadingWait = 3.0f;

 private:
  void winnerAfterLoading(const char* step);
  void showWinner(const pitch::Ref<pitch::GameObject>& panel);
};

}  // namespace frontend
