/*
 * Runs a cricket innings as a coroutine and keeps its score display up to date. StartGame settles
 * the sides and starts RunGame, which loops over batters and, inside that, over deliveries. Each
 * delivery goes from RandomPitch to PitchNow to EndBowl, whose bowlIsOver flag lets RunGame go on.
 * A swing leads through HitNow to AttemptHit, which scores or dismisses in a routine of its own
 * beside RunGame. The routines meet through shared fields: gameIsOver, bowlIsOver, swung,
 * released_, pitchWasHit and the players' isOut.
 */
#include "cricket/GameManager1.h"

#include "cricket/Ball1.h"
#include "cricket/HitData.h"
#include "cricket/NumberText.h"
#include "cricket/PitchData.h"
#include "cricket/StrikeMeter.h"
#include "cricket/TeamData.h"
#include "cricket/TournamentManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureGen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "kit/Advertising.h"
#include "kit/AnimatedSprite.h"
#include "kit/CustomInput.h"
#include "kit/Quarnel.h"
#include "kit/Translator.h"
#include "kit/UtilityExtensions.h"

namespace cricket {

using namespace pitch;
using kit::UtilityExtensions;
using Outcome = HitData::Outcome;

namespace {

ui::Text* textOf(const Ref<ui::Text>& t) { return t.get(); }

void showNumber(const Ref<ui::Text>& t, int v) { showText(t.get(), std::to_string(v)); }

}  // namespace

void GameManager1::reflect(TypeBuilder<GameManager1>& t) {
  t.field("batterMaterial", &GameManager1::batterMaterial);
  t.field("fielderMaterial", &GameManager1::fielderMaterial);
  t.field("pitchData", &GameManager1::pitchData);
  t.field("hitdata", &GameManager1::hitdata);
  t.field("ball", &GameManager1::ball);
  t.field("batter", &GameManager1::batter);
  t.field("pitcher", &GameManager1::pitcher);
  t.field("swingLeftAnimation", &GameManager1::swingLeftAnimation);
  t.field("swingRightAnimation", &GameManager1::swingRightAnimation);
  t.field("oversPerGame", &GameManager1::oversPerGame);
  t.field("currentPitchIndex", &GameManager1::currentPitchIndex);
  t.field("currentStrike", &GameManager1::currentStrike);
  t.field("playerTeamIndex", &GameManager1::playerTeamIndex);
  t.field("fieldTeamIndex", &GameManager1::fieldTeamIndex);
  t.field("currentBatterIndex", &GameManager1::currentBatterIndex);
  t.field("otherBatterIndex", &GameManager1::otherBatterIndex);
  t.field("currentBowlerIndex", &GameManager1::currentBowlerIndex);
  t.field("currentOver", &GameManager1::currentOver);
  t.field("_currentPitchInOver", &GameManager1::_currentPitchInOver);
  t.field("ballsThrown", &GameManager1::ballsThrown);
  t.field("_currentRuns", &GameManager1::_currentRuns);
  t.field("gameIsOver", &GameManager1::gameIsOver);
  t.field("bowlIsOver", &GameManager1::bowlIsOver);
  t.field("swung", &GameManager1::swung);
  t.field("uiInfo", &GameManager1::uiInfo);
  t.field("isTourney", &GameManager1::isTourney);
  t.field("won", &GameManager1::won);
  t.field("nonTourneyRR", &GameManager1::nonTourneyRR);
  t.field("pitchWasHit", &GameManager1::pitchWasHit);
  t.field("strikeMeter", &GameManager1::strikeMeter);
  t.handler("SetBattingTeam", &GameManager1::SetBattingTeam);
  t.handler("SetFieldingTeam", &GameManager1::SetFieldingTeam);
  t.handler("SetTournamentMode", &GameManager1::SetTournamentMode);
  t.handler("StartGame", &GameManager1::StartGame);
  t.handler("SwingLeft", &GameManager1::SwingLeft);
  t.handler("SwingRight", &GameManager1::SwingRight);
  // PitchNow schedules this handler through invoke by its name, so the two strings must stay the
  // same.
  t.handler("HitWicket", &GameManager1::HitWicket);
}

// ---- properties ---------------------------------------------------------------------------

void GameManager1::setCurrentPitchInOver(int v) {
  // currentOver counts from 1 while the display shows completed overs: three balls into the first
  // over reads "0.3".
  _currentPitchInOver = v;
  showText(textOf(uiInfo.overStatus), std::to_string(currentOver - 1) + "." + std::to_string(v));
}

// Also called with an unchanged total to refresh the run rate after ballsThrown has moved. The
// rate is runs per ball, so 12 runs off 8 balls is 1.5; before the first ball it is shown as 0 to
// avoid dividing by zero.
void GameManager1::setCurrentRuns(int v) {
  _currentRuns = v;
  showNumber(uiInfo.currentRuns, v);
  if (ballsThrown == 0)
    showText(textOf(uiInfo.runRate), "0");
  else
    showText(textOf(uiInfo.runRate), groupedDecimal(static_cast<float>(v) / static_cast<float>(ballsThrown), 1));
}

// Null when there is no pitch data or the index is outside the list, as with the -1 that
// RandomPitch stores for an empty list. The pointer goes straight into the list, so it lasts only
// as long as the list is not resized.
Pitch* GameManager1::currentPitch() {
  PitchData* d = pitchData.get();
  if (!d || !UtilityExtensions::IsValidIndexFor(currentPitchIndex, d->pitches)) return nullptr;
  return &d->pitches[static_cast<size_t>(currentPitchIndex)];
}

// Null until a valid side has been chosen or while no TeamData exists; the batter and bowler
// lookups below build on these two and pass the null on.
Team* GameManager1::playerTeam() { return TeamData::single ? TeamData::single->team(playerTeamIndex) : nullptr; }
Team* GameManager1::fieldTeam() { return TeamData::single ? TeamData::single->team(fieldTeamIndex) : nullptr; }

Player1* GameManager1::currentBatter() {
  Team* t = playerTeam();
  return t && UtilityExtensions::IsValidIndexFor(currentBatterIndex, t->players)
             ? &t->players[static_cast<size_t>(currentBatterIndex)]
             : nullptr;
}

Player1* GameManager1::otherBatter() {
  Team* t = playerTeam();
  return t && UtilityExtensions::IsValidIndexFor(otherBatterIndex, t->players)
             ? &t->players[static_cast<size_t>(otherBatterIndex)]
             : nullptr;
}

Player1* GameManager1::currentBowler() {
  Team* t = fieldTeam();
  return t && UtilityExtensions::IsValidIndexFor(currentBowlerIndex, t->players)
             ? &t->players[static_cast<size_t>(currentBowlerIndex)]
             : nullptr;
}

// Rows share their index with the batting side's players. An index of -1, used before the opening
// pair comes in, or one past the last row gives null, which callers check for.
BatterPanel* GameManager1::panel(int index) {
  return UtilityExtensions::IsValidIndexFor(index, uiInfo.batterPanels)
             ? uiInfo.batterPanels[static_cast<size_t>(index)].get()
             : nullptr;
}

BatterPanel* GameManager1::currentBatterInfo() { return panel(currentBatterIndex); }

// The reasons compared here are the exact strings that AttemptHit and HitWicket pass on; another
// reason falls through to the untranslated form.
std::string GameManager1::dismissalText(const std::string& reason, const std::string& bowler) {
  if (reason == "Caught") return kit::Translator::Text("cricket.out.caught", {bowler});
  if (reason == "Wicket hit") return kit::Translator::Text("cricket.out.wicketHit", {bowler});
  return reason + " by " + bowler;
}

// This total has to be passed, not equalled: with a target of 20, an innings of 20 is lost and 21
// wins.
int GameManager1::target() const { return isTourney ? TournamentManager::RequiredRuns() : nonTourneyRR; }

// Stays true between the matches of a tournament, because RunGame puts the next innings' handle in
// innings_ before it returns.
bool GameManager1::inningsRunning() const { return innings_ && world().isRoutineRunning(innings_.id); }

// ---- set-up ---------------------------------------------------------------------------------

void GameManager1::awake() { single = this; }

void GameManager1::start() {
  uiInfo.Init();
  setShown(uiInfo.batOrderDisplayControl.get(), false);
  setShown(uiInfo.gameplayDisplayControl.get(), false);
  setShown(uiInfo.ingameScoreboardEnable.get(), false);
}

void GameManager1::update() {
  // The arrow keys by default; the player's bindings may move them (kit CustomInput).
  if (kit::CustomInput::GetKeyDown("Cricket", "SwingRight")) SwingRight();
  if (kit::CustomInput::GetKeyDown("Cricket", "SwingLeft")) SwingLeft();
}

void GameManager1::SetTeamMaterial(Material* material, const Team& team) {
  if (!material) return;
  material->setColor("_Primary", team.jersey);
  material->setColor("_Secondary", team.sleeve);
  material->setColor("_Skin", team.skin);
}

// An index that names no team leaves the earlier choice and its display untouched. Otherwise this
// sets the index, names and kit colours and prepares the batting card, row i for player i.
void GameManager1::SetBattingTeam(int teamIndex) {
  Team* team = TeamData::single ? TeamData::single->team(teamIndex) : nullptr;
  if (!team) return;
  playerTeamIndex = teamIndex;
  showText(textOf(uiInfo.teamName), team->name);
  showText(textOf(uiInfo.teamShorthandName), team->shortName);
  if (GameManager1* s = single.get()) SetTeamMaterial(s->batterMaterial.get(), *team);
  for (size_t i = 0; i < team->players.size(); ++i) {
    if (BatterPanel* p = panel(static_cast<int>(i))) {
      p->Reset();
      showText(p->tName.get(), team->players[i].name);
    }
    // The player records belong to the team data, so a dismissal from an earlier innings would
    // otherwise still count.
    team->players[i].isOut = false;
  }
  // A card built for the largest team: the rows no batter of this one fills are left off, rather
  // than showing the batters of the team chosen before.
  for (size_t i = 0; i < uiInfo.batterPanels.size(); ++i)
    if (BatterPanel* p = uiInfo.batterPanels[i].get()) setShown(p->gameObject(), i < team->players.size());
}

void GameManager1::SetFieldingTeam(int teamIndex) {
  Team* team = TeamData::single ? TeamData::single->team(teamIndex) : nullptr;
  if (!team) return;
  fieldTeamIndex = teamIndex;
  showText(textOf(uiInfo.opposingTeamName), team->name);
  showText(textOf(uiInfo.opposingTeamShorthandName), team->shortName);
  if (GameManager1* s = single.get()) SetTeamMaterial(s->fielderMaterial.get(), *team);
}

void GameManager1::SetTournamentMode(bool on) { isTourney = on; }

void GameManager1::StartGame() {
  // An innings needs a batting side, and only one innings plays at a time.
  if (!playerTeam()) {
    log::warning("cricket: start pressed before a batting side was chosen");
    return;
  }
  if (inningsRunning()) return;
  gameIsOver = false;
  // In a tournament the manager names the opponent, replacing whatever fielding side was picked on
  // the menu.
  if (isTourney) {
    if (TournamentManager* t = TournamentManager::single.get()) {
      t->Restart(playerTeamIndex);
      SetFieldingTeam(t->FindFirstOpponent());
    }
  } else if (!fieldTeam() || fieldTeamIndex == playerTeamIndex) {
    // No side plays itself: an opponent chosen before the same batting side is drawn again.
    // Of the indices 0 to 13, those that name a team: a shorter list has no one at the others.
    std::vector<int> ids;
    for (int i = 0; i < 14; ++i)
      if (TeamData::single && TeamData::single->team(i)) ids.push_back(i);
    // With teams at 0 to 3 and the player on 2, the draw is among 0, 1 and 3.
    const std::vector<int> others = UtilityExtensions::Without(ids, {playerTeamIndex});
    if (!others.empty()) SetFieldingTeam(UtilityExtensions::RandomElement(others));
  }
  // Checked after both branches, since either can end without a side, for instance when no other
  // team exists and none was chosen before.
  if (!fieldTeam()) {
    log::warning("cricket: no fielding side to play against");
    return;
  }
  // The handle is what inningsRunning looks at, and so what turns away a second press of start.
  innings_ = startRoutine(RunGame());
}

// ---- the innings ----------------------------------------------------------------------------

Routine GameManager1::RunGame() {
  // Cleared before setCurrentRuns below, which reads it: a count left from the last innings would
  // be divided into the new total.
  ballsThrown = 0;
  int wanted = 0;
  if (isTourney) {
    wanted = TournamentManager::RequiredRuns();
  } else {
    const TournamentManager* t = TournamentManager::single.get();
    // The drawn target is kept in a field because AddRuns and target() compare against it for the
    // rest of the innings.
    nonTourneyRR = t ? UtilityExtensions::RandomElement(t->runsRequiredProgression) : 0;
    wanted = nonTourneyRR;
  }
  showNumber(uiInfo.requiredRuns, wanted);
  setCurrentRuns(0);
  // Set before setCurrentPitchInOver, which derives the over shown from it; together they read
  // "0.0".
  currentOver = 1;
  setCurrentPitchInOver(0);
  // Two invalid indices tell NextBatter that nobody is in yet, so that it sends in the opening
  // pair instead of replacing a batter.
  currentBatterIndex = -1;
  otherBatterIndex = -1;
  Team* fielding = fieldTeam();
  const int bowlers = fielding ? static_cast<int>(fielding->players.size()) : 0;
  // The first bowler is drawn at random; after that EndBowl moves one player along the list for
  // each over.
  currentBowlerIndex = random::range(0, bowlers);
  if (Player1* b = currentBowler()) showText(textOf(uiInfo.bowler), b->name);
  for (const Ref<ui::Text>& cell : uiInfo.runsPerBowl) showText(cell.get(), "-");
  if (Team* t = playerTeam())
    for (Player1& p : t->players) p.isOut = false;
  showText(textOf(uiInfo.numberOut), "0");
  for (const Ref<BatterPanel>& p : uiInfo.batterPanels) {
    if (!p) continue;
    p->Reset();
    if (p->colorThisToShowOutStatus) p->colorThisToShowOutStatus->color = uiInfo.inColor;
  }
  gameIsOver = false;
  won = false;

  if (isTourney) {
    GameObject* between =
        TournamentManager::InFinals() ? uiInfo.betweenFinalsMatchesEnable.get() : uiInfo.betweenPoolMatchesEnable.get();
    setShown(between, true);
    co_await WaitInput();
    // One of the two panels was shown, but hiding both is simpler than asking again which.
    setShown(uiInfo.betweenFinalsMatchesEnable.get(), false);
    setShown(uiInfo.betweenPoolMatchesEnable.get(), false);
  }
  setShown(uiInfo.ingameScoreboardEnable.get(), true);

  // Changing batters takes no time, so without a delivery between them the loop below would go
  // round within one frame for ever if no batter could come in (a side without its batting
  // order): past one round of the batting order, the innings is over.
  int changesWithoutBall = 0;
  // The outer loop goes round once for each change of batter, the inner one once for each
  // delivery. Both test gameIsOver, which AddRuns and EndBowl can raise from outside this routine.
  while (!gameIsOver) {
    co_await NextBatter();
    const Team* side = playerTeam();
    // A side of eleven is allowed twelve changes in a row without a ball; the thirteenth ends the
    // innings.
    if (++changesWithoutBall > (side ? static_cast<int>(side->players.size()) : 0) + 1) {
      log::warning("cricket: no batter can come in; the innings ends");
      gameIsOver = true;
      break;
    }
    while (!gameIsOver) {
      Player1* striker = currentBatter();
      // PutCurrentBatterOut sets isOut while this routine waits for the delivery to end, so a
      // dismissal is noticed here and leads back to NextBatter.
      if (!striker || striker->isOut) break;
      Team* batting = playerTeam();
      const int players = batting ? static_cast<int>(batting->players.size()) : 0;
      int left = 0;
      if (batting)
        for (const Player1& p : batting->players) left += p.isOut ? 0 : 1;
      showNumber(uiInfo.numberOut, players - left);
      // Batting needs a pair, so a side of eleven is finished when its tenth wicket leaves one
      // player. currentOver starts at 1, so in a two-over game play stops when it reaches 3.
      if (left < 2 || currentOver > oversPerGame) {
        gameIsOver = true;
        break;
      }
      if (SpriteRenderer* w = uiInfo.wicketImage.get()) w->sprite = uiInfo.wicketNormal;
      co_await ShowScorePanel();
      // These flags are cleared before the swing controls appear: swung would make swing ignore
      // the press, and released_ would make PitchNow ignore the release.
      bowlIsOver = false;
      swung = false;
      released_ = false;
      setShown(uiInfo.gameplayDisplayControl.get(), true);
      // The swing controls are already up during this pause, so a swing can come before the ball
      // does; AttemptHit judges that one early.
      co_await WaitSeconds{random::range(1.0f, 2.0f)};
      RandomPitch();
      // The bowler's animation releases the ball well within this; content that never does (no
      // bowler figure, no "Pitch" animation, no "PitchNow" in it) must not hold the innings.
      const double runUpFrom = Time::time();
      // Two ways out: the delivery ended, or three seconds passed with no release. A ball released
      // after 1.2 s makes the second test false from then on, and the wait lasts until EndBowl.
      co_await WaitUntil([this, runUpFrom] { return bowlIsOver || (!released_ && Time::time() - runUpFrom > 3); });
      if (!bowlIsOver) {
        log::warning(
            "cricket: the ball has not left the bowler's hand 3 s after the run-up began (no bowler figure, no "
            "\"Pitch\" animation or no \"PitchNow\" message in it); it is bowled now");
        PitchNow();
        // PitchNow starts the end-of-delivery timer whether or not it finds a ball to bowl, so
        // this wait does finish.
        co_await WaitUntil([this] { return bowlIsOver; });
      }
      changesWithoutBall = 0;
      setShown(uiInfo.gameplayDisplayControl.get(), false);
    }
  }

  setShown(uiInfo.ingameScoreboardEnable.get(), false);
  gameIsOver = true;
  // AddRuns has already set won if the target was passed during play; this repeats the comparison
  // for an innings that ended on overs or wickets.
  if (currentRuns() > target()) won = true;
  if (won) {
    kit::ads::requestCompleteInterstitial();
    setShown(uiInfo.enableToShowWin.get(), true);
  } else {
    setShown(uiInfo.enableToShowLoss.get(), true);
  }
  co_await WaitInput();
  setShown(uiInfo.enableToShowWin.get(), false);
  setShown(uiInfo.enableToShowLoss.get(), false);
  if (!won) SceneManager::reloadScene();

  if (isTourney) {
    TournamentManager* t = TournamentManager::single.get();
    // Without a tournament manager there is no next opponent, which -1 stands for.
    const int next = t ? t->FindNextOpponent(won) : -1;
    // The series' record with this innings counted, for the panel before the next one.
    showNumber(uiInfo.numberGameWins, TournamentManager::wins);
    showNumber(uiInfo.numberGameLosses, TournamentManager::losses);
    if (next >= 0) {
      SetFieldingTeam(next);
      // The next innings is a new routine that takes over innings_, and this one returns at once,
      // so two do not play side by side.
      innings_ = startRoutine(RunGame());
      co_return;
    }
    if (TournamentManager::WonTourney()) {
      setShown(uiInfo.enableToShowCompleteVictory.get(), true);
      co_await WaitInput();
    }
  }
  SceneManager::reloadScene();
}

namespace {
// A tap that goes on: any key, or a touch begun this frame that is not a press on one of the
// interface's buttons (MENU goes to its menu, not also to the next ball). Nothing goes on while
// the game stands still under the pause menu.
bool tapToGoOn(World& world) {
  // anyKeyDown is the first gate, so the touches are looked through only in a frame in which
  // something was pressed.
  if (Time::timeScale() == 0 || !Input::anyKeyDown()) return false;
  UiSystem* ui = world.system<UiSystem>();
  bool touched = false;
  for (const Touch& t : Input::touches()) {
    if (t.phase != TouchPhase::Began) continue;
    touched = true;
    GameObject* hit = ui ? ui->raycast(t.position) : nullptr;
    bool onButton = false;
    // The raycast may hit a label or an icon inside a button, so the parents are searched too.
    for (Transform* at = hit ? hit->transform() : nullptr; at && !onButton; at = at->parent())
      onButton = at->gameObject()->getComponent<ui::Selectable>() != nullptr;
    if (!onButton) return true;
  }
  // If touches began but all of them landed on buttons, nothing goes on; if none began, the press
  // came from a key.
  return !touched;  // a key
}
}  // namespace

// Callers show their panel, await this and then hide the panel. The listed components are enabled
// just for the length of the wait.
Routine GameManager1::WaitInput() {
  for (const Ref<Component>& c : uiInfo.enableWhileMenuOpen)
    if (c) c->setEnabled(true);
  // Presses are not looked at during this pause, so the tap that led here does not also dismiss
  // the panel it brought up.
  co_await WaitSeconds{0.2f};
  while (!tapToGoOn(world())) co_await nextFrame();
  for (const Ref<Component>& c : uiInfo.enableWhileMenuOpen)
    if (c) c->setEnabled(false);
}

// Puts the partner on strike and looks for a new partner further down the order. If batter 3 is
// out, 2 is the partner and 0 and 1 have gone, then 2 takes strike, 3 is skipped and 4 comes in.
Routine GameManager1::NextBatter() {
  Team* team = playerTeam();
  if (!team) co_return;
  const int count = static_cast<int>(team->players.size());
  // No partner yet means the innings is just opening, so the first two in the order come in.
  if (!UtilityExtensions::IsValidIndexFor(otherBatterIndex, team->players)) {
    currentBatterIndex = 0;
    otherBatterIndex = 1;
    RefreshBatterGraphics();
    co_return;
  }
  // The row is coloured before the indices move, while currentBatterIndex still names the
  // dismissed batter.
  if (Player1* b = currentBatter(); b && b->isOut)
    if (BatterPanel* p = currentBatterInfo(); p && p->colorThisToShowOutStatus)
      p->colorThisToShowOutStatus->color = uiInfo.outColor;
  const int last = currentBatterIndex;
  currentBatterIndex = otherBatterIndex;
  const int start = currentBatterIndex;
  otherBatterIndex = (otherBatterIndex + 1) % count;
  // The modulo wraps the search past the end of the order, so batters who were passed over earlier
  // are considered too.
  while (otherBatter() && otherBatter()->isOut) {
    otherBatterIndex = (otherBatterIndex + 1) % count;
    // Coming round to the new striker means that no partner is left. Both indices then name the
    // same player, and RunGame's count of fewer than two batters ends the innings.
    if (otherBatterIndex != last && otherBatterIndex == start) co_return;
  }
  RefreshBatterGraphics();
}

// To be called after the batter indices change. The score displays are pointed at the runs text of
// the two batters' rows and not given a number, so a row that changes hands needs a new target; a
// missing row clears it.
void GameManager1::RefreshBatterGraphics() {
  if (Player1* b = currentBatter()) showText(textOf(uiInfo.currentBatter), b->name);
  if (Player1* b = otherBatter()) showText(textOf(uiInfo.otherBatter), b->name);
  if (kit::ShadowTextMesh* m = uiInfo.currentBatterScore.get()) {
    BatterPanel* p = panel(currentBatterIndex);
    m->shadowTarget = p ? p->tRuns : Ref<ui::Text>();
  }
  if (kit::ShadowTextMesh* m = uiInfo.otherBatterScore.get()) {
    BatterPanel* p = panel(otherBatterIndex);
    m->shadowTarget = p ? p->tRuns : Ref<ui::Text>();
  }
}

Routine GameManager1::ShowScorePanel() {
  BatterPanel* striker = panel(currentBatterIndex);
  BatterPanel* partner = panel(otherBatterIndex);
  if (striker) setShown(striker->enableToHighlight.get(), true);
  if (partner) setShown(partner->enableToHighlight.get(), true);
  setShown(uiInfo.batOrderDisplayControl.get(), true);
  co_await WaitInput();
  setShown(uiInfo.batOrderDisplayControl.get(), false);
  // The rows are looked up again: the batters may have changed while the card was up.
  if (BatterPanel* p = panel(currentBatterIndex)) setShown(p->enableToHighlight.get(), false);
  if (BatterPanel* p = panel(otherBatterIndex)) setShown(p->enableToHighlight.get(), false);
  // The rows lit before the wait are switched off as well, since they may no longer belong to the
  // current pair and would stay highlighted.
  if (striker) setShown(striker->enableToHighlight.get(), false);
  if (partner) setShown(partner->enableToHighlight.get(), false);
}

void GameManager1::RandomPitch() {
  PitchData* d = pitchData.get();
  const int count = d ? static_cast<int>(d->pitches.size()) : 0;
  const int index = random::range(0, count);
  // The ball is charged to the striker and to the innings at the start of the run-up, not at the
  // release, so it counts even if no ball can be bowled.
  if (BatterPanel* p = currentBatterInfo()) p->setBalls(p->Balls() + 1);
  ++ballsThrown;
  // With no deliveries to choose from, -1 makes currentPitch return null, and PitchNow then ends
  // the delivery without a ball.
  currentPitchIndex = count > 0 ? index : -1;
  released_ = false;
  if (StrikeMeter* m = strikeMeter.get(); m && currentPitch()) m->Prepare(*currentPitch());
  // This only starts the run-up; the ball leaves the hand when the "PitchNow" message in the
  // animation arrives, or when RunGame gives up waiting for it.
  if (kit::AnimatedSprite* bowler = pitcher.get()) bowler->PlayAnimation("Pitch", 0, 1);
}

void GameManager1::PitchNow() {
  GameManager1* s = single.get();
  // The animation and RunGame's fallback can both get here. A second pass would start another
  // end-of-delivery timer, and one delivery would count as two balls.
  if (!s || s->released_) return;  // one release per delivery, one end with it
  s->pitchWasHit = false;
  // Set before the check for a missing ball, so an empty delivery also counts as released.
  s->released_ = true;
  Pitch* p = s->currentPitch();
  Ball1* b = s->ball.get();
  if (!p || !b) {
    // Nothing to bowl: the ball still counts and the delivery ends when it would have.
    log::warning("cricket: {}; the delivery ends without a ball",
                 !p ? "the bowler has no deliveries to choose from (PitchData lists none)" : "the scene has no ball");
    kit::Quarnel::StartFloatingCoroutine(BallForce::EndBowlSoon());
    return;
  }
  // A contact in the last delivery may have taken the ball out of play, so it is brought back
  // before it is launched.
  b->gameObject()->setActive(true);
  p->Execute(*b);
  if (StrikeMeter* m = s->strikeMeter.get()) m->Released(p->pitchStartTime);
  // The wicket is scheduled at the release and left pending if the bat meets the ball; HitWicket
  // itself then drops out on pitchWasHit.
  if (p->hitsWicket) s->invoke("HitWicket", p->hitsWicketAtTime);
}

// Comes at the contact frame of the swing. The hit runs as its own routine because its runs or
// dismissal take seconds to show, while RunGame is still waiting for the delivery to end.
void GameManager1::HitNow() {
  if (GameManager1* s = single.get()) s->startRoutine(s->AttemptHit());
}

void GameManager1::HitWicket() {
  if (pitchWasHit) return;
  if (SpriteRenderer* w = uiInfo.wicketImage.get()) {
    w->sprite = uiInfo.wicketHit;
    playSoundOn(w, "stumps");
  }
  // The reason must match the text that dismissalText compares with.
  startRoutine(PutCurrentBatterOut("Wicket hit"));
  kit::ads::requestLevelFailedInterstitial();
}

// Closes a delivery, and after the sixth ball the over: the next bowler comes on and the strip of
// results is blanked.
void GameManager1::EndBowl() {
  GameManager1* s = single.get();
  if (!s) return;
  s->setCurrentPitchInOver(s->currentPitchInOver() + 1);
  // The total is unchanged, but the delivery raised ballsThrown, so the rate has to be worked out
  // again: 6 runs go from 2 a ball after three balls to 1.5 after four.
  s->setCurrentRuns(s->currentRuns());
  if (s->currentPitchInOver() >= 6) {
    // Raised before the ball count goes back to 0, so the display moves from "0.6" to "1.0" and
    // not back to "0.0".
    ++s->currentOver;
    if (s->currentOver > s->oversPerGame) s->EndGame();
    s->setCurrentPitchInOver(0);
    const Team* fielding = s->fieldTeam();
    const int bowlers = fielding ? static_cast<int>(fielding->players.size()) : 0;
    // Wraps round the side: in a team of eleven, player 10 is followed by player 0.
    if (bowlers > 0) s->currentBowlerIndex = (s->currentBowlerIndex + 1) % bowlers;
    if (Player1* b = s->currentBowler()) showText(textOf(s->uiInfo.bowler), b->name);
    for (const Ref<ui::Text>& cell : s->uiInfo.runsPerBowl) showText(cell.get(), "-");
  }
  // RunGame waits on this flag; when it resumes, the over, the bowler and the strip are already
  // those of the next ball.
  s->bowlIsOver = true;
}

// Raises the flag and leaves the rest to RunGame, which leaves its loops at their next test and
// shows the result.
void GameManager1::EndGame() {
  gameIsOver = true;
  kit::ads::requestVideo();
}

// The runs are shown for a second, one second after the hit, and enter the total after that, about
// two seconds after contact.
Routine GameManager1::AddRuns(int runs) {
  co_await WaitSeconds{1};
  ui::Text* flash = textOf(uiInfo.scoreThisHit);
  showText(flash, std::to_string(runs));
  if (flash) setShown(flash->gameObject(), true);
  co_await WaitSeconds{1};
  if (ui::Text* f = textOf(uiInfo.scoreThisHit)) setShown(f->gameObject(), false);
  if (UtilityExtensions::IsValidIndexFor(currentPitchInOver(), uiInfo.runsPerBowl))
    showNumber(uiInfo.runsPerBowl[static_cast<size_t>(currentPitchInOver())], runs);
  if (runs % 2 != 0) {
    SwapBatters();
    RefreshBatterGraphics();
  }
  setCurrentRuns(currentRuns() + runs);
  if (BatterPanel* p = currentBatterInfo()) p->setRuns(p->Runs() + runs);
  // Passing the target wins at once, without playing out the overs. Needing to pass 20, a side on
  // 18 wins with a four (22), while a two (20) lets play go on.
  if (isTourney) {
    if (currentRuns() > TournamentManager::RequiredRuns()) {
      won = true;
      gameIsOver = true;
      kit::ads::requestVideo();
    }
  } else if (currentRuns() > nonTourneyRR) {
    gameIsOver = true;
    won = true;
  }
}

// Swaps the indices alone; the names and scores on display stay as they were until
// RefreshBatterGraphics runs.
void GameManager1::SwapBatters() { std::swap(currentBatterIndex, otherBatterIndex); }

// Takes 1.7 seconds in all, and PutCurrentBatterOut awaits it, so the batter is not marked out
// until the sign has gone.
Routine GameManager1::Out() {
  co_await WaitSeconds{1};
  setShown(uiInfo.enableToShowOut.get(), true);
  co_await WaitSeconds{0.7f};
  setShown(uiInfo.enableToShowOut.get(), false);
}

// The reason is taken by value because the coroutine outlives the call that starts it; a reference
// to the caller's temporary string would dangle after the first wait.
Routine GameManager1::PutCurrentBatterOut(std::string reason) {
  // The ball the wicket fell to, for the over's strip: the delivery may end while the umpire's
  // finger goes up.
  const int fellTo = currentPitchInOver();
  // The ball number alone is not enough. After a wicket on the sixth ball, fellTo is 5; if the
  // over has changed by then, the strip is blank again and the "W" would land in the new over's
  // last cell.
  const int over = currentOver;
  co_await Out();
  if (BatterPanel* p = currentBatterInfo()) {
    const Player1* bowler = currentBowler();
    showText(p->tOutReason.get(), dismissalText(reason, bowler ? bowler->name : std::string()));
    p->setFallOfWicket(currentRuns());
  }
  // This is the flag RunGame tests before the next ball to decide whether a new batter has to come
  // in.
  if (Player1* b = currentBatter()) b->isOut = true;
  if (over == currentOver && UtilityExtensions::IsValidIndexFor(fellTo, uiInfo.runsPerBowl))
    showText(uiInfo.runsPerBowl[static_cast<size_t>(fellTo)].get(), "W");
}

// ---- batting --------------------------------------------------------------------------------

void GameManager1::SwingLeft() { swing(Pitch::StrikeType::Left, swingLeftAnimation); }
void GameManager1::SwingRight() { swing(Pitch::StrikeType::Right, swingRightAnimation); }

// Records the side and starts the animation; whether the bat meets the ball is decided later, when
// the animation's "HitNow" message leads to AttemptHit.
void GameManager1::swing(Pitch::StrikeType side, const std::string& animation) {
  // One swing for each delivery; RunGame clears the flag before the next one.
  if (swung) return;
  setShown(uiInfo.gameplayDisplayControl.get(), false);
  // AttemptHit reads the side from this field at the contact frame, so it has to be in place by
  // then.
  currentStrike = side;
  if (kit::AnimatedSprite* b = batter.get()) b->PlayAnimation(animation, 0, 1);
  swung = true;
  if (StrikeMeter* m = strikeMeter.get()) m->Swung(Time::time());
}

Routine GameManager1::AttemptHit() {
  Pitch* pitch = currentPitch();
  // A swing before the release meets nothing of this delivery: it was early, whatever the clock
  // of an earlier release says.
  if (StrikeMeter* m = strikeMeter.get(); m && (!pitch || !released_)) m->Judged(Pitch::Timing::Early, false);
  if (!pitch) co_return;
  // The delivery itself decides which hit, if any, a swing from this side makes at this moment.
  const HitData::HitType strike = pitch->AttemptHit(currentStrike);
  if (StrikeMeter* m = strikeMeter.get(); m && released_) {
    // pitchStartTime is a point on the game clock, so the difference is the seconds since the
    // release.
    const Pitch::Timing timing = pitch->timingOf(static_cast<float>(Time::time()) - pitch->pitchStartTime);
    const bool welltimed = timing == Pitch::Timing::Good || timing == Pitch::Timing::Perfect;
    // The second value is true for a swing that was well timed and still hit nothing, which tells
    // it apart from a miss through bad timing.
    m->Judged(timing, welltimed && strike == HitData::HitType::NONE);
  }
  if (strike != HitData::HitType::NONE) {
    HitData* table = hitdata.get();
    // The hit type's number is its position in the table, so the order of the enum and that of the
    // table must agree.
    const int i = static_cast<int>(strike);
    if (table && ball && UtilityExtensions::IsValidIndexFor(i, table->hits)) {
      // Only the velocity and the force change: the ball flies on from where the bat met it, and
      // the timer started at the release still ends the delivery.
      table->hits[static_cast<size_t>(i)].ExecuteForceOnly(*ball);
      playSoundOn(table, "bat");
    }
    // Set even when no table entry launched the ball: it keeps a pending HitWicket from also
    // dismissing the batter, and it opens the camera's wide view.
    pitchWasHit = true;
  }
  // A hit type stands for one flight of the ball; outcomeOf reduces it to the score or dismissal
  // that follows.
  switch (HitData::outcomeOf(strike)) {
    case Outcome::Six:
      if (BatterPanel* p = currentBatterInfo()) p->setSixes(p->Sixes() + 1);
      co_await AddRuns(6);
      break;
    case Outcome::Four:
      if (BatterPanel* p = currentBatterInfo()) p->setFours(p->Fours() + 1);
      co_await AddRuns(4);
      break;
    case Outcome::Three:
      SwapBatters();
      co_await AddRuns(3);
      break;
    case Outcome::Two:
      co_await AddRuns(2);
      break;
    case Outcome::Out:
      co_await PutCurrentBatterOut("Caught");
      break;
    case Outcome::Miss:
      setCurrentRuns(currentRuns());
      co_return;
  }
  setCurrentRuns(currentRuns());
}

// A missing holder or one without an audio source just means silence, so a scene without sounds
// still plays.
void GameManager1::playSoundOn(const Component* holder, const char* clip) {
  if (!holder) return;
  if (auto* source = holder->getComponent<AudioSource>()) source->playOneShot(clip);
}

}  // namespace cricket
