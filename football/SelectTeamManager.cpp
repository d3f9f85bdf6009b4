/*
 * Steps an index round the seven team names and, for each choice, changes the shield, the kit on
 * the materials and the stored setting. Up() and Down() go through step(), which calls
 * IndexChanged() and may move once more so that a friendly gets two different teams. In the stage
 * scene update() works out the opponent each frame from the shared stage index and the stored
 * local team, then stores it as "Visit". In every scene update() also brings the kit into line
 * with the shield on this object's image.
 */
#include "football/SelectTeamManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureGen.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "football/TeamList.h"

namespace football {

using pitch::Settings;

namespace {
constexpr std::string_view kStageScene = "Football_Match";
constexpr std::string_view kShootoutScene = "7.SimpleMatchLogic";
}  // namespace

void SelectTeamManager::reflect([[maybe_unused]] pitch::TypeBuilder<SelectTeamManager>& t) {
  t.field("ps", &SelectTeamManager::ps);
  t.field("S", &SelectTeamManager::S);
  t.field("um_Team", &SelectTeamManager::um_Team);
  t.field("escudo", &SelectTeamManager::escudo);
  t.field("Matchname", &SelectTeamManager::Matchname);
  t.field("Group_Shields", &SelectTeamManager::Group_Shields);
  t.field("Group_Shields1", &SelectTeamManager::Group_Shields1);
  t.field("SemiFinal_Shields", &SelectTeamManager::SemiFinal_Shields);
  t.field("Final_Shields", &SelectTeamManager::Final_Shields);
  t.field("localOrVisiting_PlayerSetting", &SelectTeamManager::localOrVisiting_PlayerSetting);
  t.field("Shirt", &SelectTeamManager::Shirt);
  t.field("NUm", &SelectTeamManager::NUm);
  t.field("num1", &SelectTeamManager::num1);
  t.field("France", &SelectTeamManager::France);
  t.field("England", &SelectTeamManager::England);
  t.field("Brazil", &SelectTeamManager::Brazil);
  t.field("Argentina", &SelectTeamManager::Argentina);
  t.field("Italy", &SelectTeamManager::Italy);
  t.field("EEUU", &SelectTeamManager::EEUU);
  t.field("Germany", &SelectTeamManager::Germany);
  t.field("shields", &SelectTeamManager::shields);
  t.field("index", &SelectTeamManager::index);
  t.field("otherManager", &SelectTeamManager::otherManager);
  t.handler("Up", &SelectTeamManager::Up);
  t.handler("Down", &SelectTeamManager::Down);
  t.handler("IndexChanged", &SelectTeamManager::IndexChanged);
  t.handler("checkLEvel", &SelectTeamManager::checkLEvel);
  t.handler("MyDown", &SelectTeamManager::MyDown);
  t.handler("newdelay", &SelectTeamManager::newdelay);
}

SelectTeamManager::SelectTeamManager() : shieldSprites(teams::kNames.begin(), teams::kNames.end()), shields(8) {}

void SelectTeamManager::showShield(const pitch::SpritePtr& sprite) {
  if (pitch::ui::Image* e = escudo.get()) e->setSprite(sprite);
  if (pitch::SpriteRenderer* r = um_Team.get()) r->sprite = sprite;
}

pitch::TexturePtr SelectTeamManager::kitOf(std::string_view team) const {
  // The order must match teams::kNames, since a position found there picks the entry here: "Italy"
  // is position 4, so the fifth pointer.
  const pitch::TexturePtr* kits[] = {&France, &England, &Brazil, &Argentina, &Italy, &EEUU, &Germany};
  const int i = teams::positionOf(team);
  return i < 0 ? nullptr : *kits[i];
}

// Materials the scene left empty are skipped. A name outside the team list returns before keptKit_
// changes, so the kit worn and its record stay in step.
void SelectTeamManager::applyKit(std::string_view team) {
  const int i = teams::positionOf(team);
  if (i < 0) return;
  const pitch::TexturePtr texture = kitOf(team);
  if (Shirt) Shirt->setMainTexture(texture);
  if (NUm) NUm->setMainTexture(texture);
  if (num1) num1->setMainTexture(texture);
  keptKit_ = std::string(team);
  pitch::log::info(teams::chosenLine(team));
}

bool SelectTeamManager::friendlyRule() const {
  // Outside the cup the two sides are always a friendly, also before any match has stored the
  // kind, so a first friendly cannot put one team on both sides.
  return Settings::getString("KindCompetition") == "Friendly" || !kit::CupPath::cup;
}

void SelectTeamManager::IndexChanged() {
  // The list wraps one step past either end: -1 becomes 6 (Germany) and 7 becomes 0 (France). This
  // comes first because the lines below use index as a subscript.
  if (index < 0) index = teams::kCount - 1;
  if (index > teams::kCount - 1) index = 0;
  const std::string team = static_cast<size_t>(index) < shieldSprites.size()
                               ? shieldSprites[static_cast<size_t>(index)]
                               : std::string(teams::kNames[static_cast<size_t>(index)]);
  if (const pitch::SpritePtr sprite = teams::shieldNamed(shields, team)) {
    showShield(sprite);
    pitch::log::debug("{} {}", gameObject()->name, sprite->name);
    S = sprite->name;
  }
  applyKit(S);
  if (pitch::ParticleSystem* p = ps.get()) p->play();
  Settings::setString(localOrVisiting_PlayerSetting, team);
}

void SelectTeamManager::step(int delta) {
  index += delta;
  IndexChanged();
  // A picker that is not on screen (the cup path shows the stage's opponent instead) holds no
  // team the player could see twice.
  const SelectTeamManager* other = otherManager.get();
  // Two pickers writing the same key would compare that setting with itself, find it equal and
  // move twice on every press, so that case returns too.
  if (!other || !other->isActiveAndEnabled() || !friendlyRule() ||
      other->localOrVisiting_PlayerSetting == localOrVisiting_PlayerSetting)
    return;
  // The other side holds a single team, so one more step always gets past it.
  if (Settings::getString(localOrVisiting_PlayerSetting) == Settings::getString(other->localOrVisiting_PlayerSetting)) {
    // With Germany on the other side, +1 from EEUU goes from 5 to 6, then to 7, which wraps to 0,
    // France. The first IndexChanged() has already stored the clashing team; this second call
    // overwrites it.
    index += delta;
    IndexChanged();
  }
}

void SelectTeamManager::Up() { step(+1); }
void SelectTeamManager::Down() { step(-1); }

void SelectTeamManager::start() {
  escudo = getComponent<pitch::ui::Image>();
  const std::string scene = pitch::SceneManager::activeSceneName();
  if (scene != kStageScene) pitch::log::debug("name is not equal football match");
  // Leaving here keeps the stored teams, which IndexChanged() would replace with the starting
  // ones.
  if (scene == kShootoutScene) return;
  // The sides start on different teams, EEUU (5) and Germany (6), because start() calls
  // IndexChanged() directly and so skips the check in step().
  index = localOrVisiting_PlayerSetting == "Local" ? 5 : 6;
  Settings::setString("CupTeam", "Italy");
  IndexChanged();
}

void SelectTeamManager::update() {
  auto* own = getComponent<pitch::ui::Image>();
  if (pitch::SceneManager::activeSceneName() == kStageScene) {
    const std::string_view opponent = teams::stageOpponent(myIndex, Settings::getString("Local"));
    // The opponent is stored even when this object has no image; only the display below needs one.
    Settings::setString("Visit", opponent);
    if (own)
      if (const pitch::SpritePtr sprite = teams::shieldNamed(shields, opponent)) own->setSprite(sprite);
    checkLEvel();
  }
  // The kit follows whatever shield the image shows; a sprite that names no team changes nothing.
  if (!own) return;
  const pitch::SpritePtr shown = own->sprite();
  // Comparing with keptKit_ first means the materials are written only when the shown team
  // changes, not on every frame.
  if (shown && shown->name != keptKit_ && teams::positionOf(shown->name) >= 0) applyKit(shown->name);
}

void SelectTeamManager::checkLEvel() {
  struct Stage {
    const char* title;
    pitch::Ref<pitch::GameObject> SelectTeamManager::*shown;
  };
  // Entry 0 is stage 1. `shown` is a pointer to member, so one static table serves every instance;
  // null marks a title with no shields to turn on.
  static const Stage stages[] = {{"group stage match 1", &SelectTeamManager::Group_Shields},
                                 {"group stage match 2", &SelectTeamManager::Group_Shields1},
                                 {"Quater Final Match 1", &SelectTeamManager::SemiFinal_Shields},
                                 {"Semi Final", &SelectTeamManager::Final_Shields},
                                 {"Semi Final Match2", &SelectTeamManager::Group_Shields},
                                 {"Final Match", nullptr},
                                 {"Final Match", nullptr}};
  // An index outside the stages shows as the nearest stage: before the first, the first; past
  // the final (the shoot-out can push it there), the final.
  const int i = std::clamp(myIndex, 1, 7) - 1;
  // After the clamp a myIndex of 0 reads entry 0 and one of 9 reads entry 6, so the subscript
  // stays inside the table.
  const Stage& s = stages[i];
  if (pitch::ui::Text* title = Matchname.get()) title->text = s.title;
  if (s.shown)
    if (pitch::GameObject* go = (this->*s.shown).get()) go->setActive(true);
}

void SelectTeamManager::MyDown() {
  pitch::log::debug("down called");
  if (myIndex < 7) ++myIndex;
  // Stage 6 steps to 7 and at once back to 1, so repeated calls cycle through 1 to 6. The index is
  // shared, so the match sees the change too.
  if (myIndex == 7) myIndex = 1;
  const std::string_view opponent = teams::stageOpponent(myIndex, Settings::getString("Local"));
  Settings::setString("Visit", opponent);
  if (const pitch::SpritePtr sprite = teams::shieldNamed(shields, opponent)) showShield(sprite);
  checkLEvel();
}

pitch::Routine SelectTeamManager::newdelay() {
  co_await pitch::WaitSeconds{1};
  MyDown();
}

}  // namespace football
