// Match set-up: engine timing and sound, the difficulty, the two keepers and both line-ups from
// the team files. Runs once per match scene, before the first frame.
//
// A team file is XML under the resource path "Teams/<team>":
//   <team name="EEUU" short="USA">
//     <colors> <color red="10" green="49" blue="97" /> ... eight of them </colors>
//     <players> <player name="..." skin="..." speed="0.95" type="Goalkeeper" />  the keeper first,
//               then one entry per outfield player in line-up order </players>
//   </team>
// Loading walks the file in order and stops at the first thing it cannot use (missing file,
// invalid XML, a missing list, a number that does not parse, an entry beyond the side's array):
// what was set until then stays, the rest keeps its scene value, and one log line names the file
// and the reason. Loading stops there for both sides, so a broken local file leaves the computer
// side as the scene made it.

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>
#include <string>

#include "art/FigureBuilder.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/services/Resources.h"
#include "engine/services/Settings.h"
#include "football/CoreGame.h"
#include "football/Player.h"
#include "football/TeamFile.h"

namespace football {

using pitch::Settings;

namespace {

enum KitIndex { kShirt = 0, kShorts = 1, kKeeperShirt = 4, kKeeperShorts = 5 };

pitch::Color kitColor(const std::vector<pitch::Color>& kit, int i) {
  return static_cast<size_t>(i) < kit.size() ? kit[static_cast<size_t>(i)] : pitch::Color::white();
}

void dress(pitch::GameObject* go, pitch::Color shirt, pitch::Color shorts) {
  if (!go) return;
  auto* figure = go->getComponentInChildren<art::FigureBuilder>(true);
  if (figure) figure->recolor(shirt, shorts, figure->skin);
}

void dressSide(const std::vector<pitch::Ref<pitch::GameObject>>& side, const pitch::Ref<pitch::GameObject>& keeper,
               const std::vector<pitch::Color>& kit) {
  for (const auto& go : side) dress(go.get(), kitColor(kit, kShirt), kitColor(kit, kShorts));
  dress(keeper.get(), kitColor(kit, kKeeperShirt), kitColor(kit, kKeeperShorts));
}

// The kit colours read from the team files go on the figures of the two sides: outfield players
// wear colours 0 (shirt) and 1 (shorts), the keepers colours 4 and 5.
void applyKitColors(CoreGame& game, bool local, bool visit) {
  if (local) dressSide(game.players, game.goalkeeper, game.colorsTeamLocal);
  if (visit) dressSide(game.oponents, game.GoalKeeper_Opponent, game.colorsTeamVisit);
}

// Player roles by the text of the team file; any other text keeps the scene's role.
bool roleFromText(const std::string& text, Player::TypePlayer& out) {
  if (text == "Striker") {
    out = Player::TypePlayer::ATTACKER;
  } else if (text == "Middler") {
    out = Player::TypePlayer::MIDDLER;
  } else if (text == "Defender") {
    out = Player::TypePlayer::DEFENDER;
  } else {
    return false;
  }
  return true;
}

// A decimal number that fits a float, nothing else around it ("nan", "inf" and 1e300 are not).
bool parseNumber(const char* text, float& out) {
  if (!text || !*text) return false;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text, &end);
  if (end == text || errno == ERANGE || !std::isfinite(v) || std::fabs(v) > FLT_MAX) return false;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end) return false;
  out = static_cast<float>(v);
  return true;
}

bool fail(const std::string& path, const std::string& reason) {
  pitch::log::warning("team file " + path + ": " + reason + "; team loading stops here");
  return false;
}

bool stop(TeamFile& out, std::string reason) {
  out.error = std::move(reason);
  return false;
}

// Elements only: comments and text between the entries are not entries.
template <class F>
bool forEachElement(const pugi::xml_node& list, F&& f) {
  int k = 0;
  for (pugi::xml_node n = list.first_child(); n; n = n.next_sibling()) {
    if (n.type() != pugi::node_element) continue;
    if (!f(n, k++)) return false;
  }
  return true;
}

}  // namespace

void CoreGame::SetupAwake() {
  pitch::AudioListener::setVolume(1);
  pitch::Time::setTargetFrameRate(30);

  if (!Settings::hasKey("LevelOfDifficulty")) Settings::setString("LevelOfDifficulty", "Medium");
  const std::string level = Settings::getString("LevelOfDifficulty");
  if (level == "Easy") {
    difficulty = LevelOfDifficulty::EASY;
  } else if (level == "Medium") {
    difficulty = LevelOfDifficulty::MEDIUM;
  } else if (level == "Hard") {
    difficulty = LevelOfDifficulty::HARD;
  }

  goalkeeper = world().findWithTag("GoalKeeper");
  GoalKeeper_Opponent = world().findWithTag("GoalKeeper_Opponent");

  const std::string kind = Settings::getString("KindCompetition");
  if (kind != "Training" && kind != "Online") LoadTeams(Settings::getString("Local"), Settings::getString("Visit"));
}

void CoreGame::SetupStart() {
  pitch::Time::setFixedDeltaTime(0.02f);
  pitch::Time::setMaximumDeltaTime(0.33333f);
  pitch::AudioListener::setVolume(1);
  if (Settings::getString("KindCompetition") == "Friendly") {
    kindCompetition = eKindCompetition::FRIENDLY;
    Settings::setString("NeverPlayed", "Yes");
  }
  bFirstHalf = 0;
}

void CoreGame::LoadTeams(const std::string& local, const std::string& visit) {
  struct Side {
    const char* key;
    const char* fallback;
    const std::string& name;
    std::vector<pitch::Color>& colors;
    std::vector<pitch::Ref<Player>>& lineUp;
    bool local;
  };
  Side sides[] = {{"Local", "Teams/EEUU", local, colorsTeamLocal, playersLocal, true},
                  {"Visit", "Teams/Germany", visit, colorsTeamVisit, playersVisit, false}};
  // The kits go on the figures for every side whose colours were read, however loading ends.
  struct Dress {
    CoreGame& game;
    bool local = false, visit = false;
    ~Dress() { applyKitColors(game, local, visit); }
  } dress{*this};

  for (Side& side : sides) {
    const std::string path = Settings::hasKey(side.key) ? "Teams/" + side.name : side.fallback;
    const std::optional<std::string> text = pitch::Resources::loadText(path);
    if (!text) {
      fail(path, "no such resource");
      return;
    }
    const TeamFile file = readTeamFile(*text, side.colors.size(), side.lineUp.size());
    for (const std::string& note : file.notes) pitch::log::warning("team file " + path + ": " + note);
    for (size_t i = 0; i < file.colors.size(); ++i) side.colors[i] = file.colors[i];
    if (file.hasColorList) (side.local ? dress.local : dress.visit) = true;
    for (size_t i = 0; i < file.players.size(); ++i) {
      const TeamFile::Player& p = file.players[i];
      const int k = static_cast<int>(i) + 1;
      if (side.local)
        ChoosePlayerSingle(k, p.name, p.skin, p.type, nullptr);
      else
        ChooseOponentSingle(k, p.name, p.skin, p.type, nullptr);
      if (Player* pl = side.lineUp[i].get(); pl && p.speed) pl->Speed = *p.speed;
    }
    if (!file.error.empty()) {
      fail(path, file.error);
      return;
    }
  }
}

namespace {
// The line of a parsed node, counted from 1.
std::string lineOf(std::string_view text, const pugi::xml_node& node) {
  const ptrdiff_t at = node.offset_debug();
  if (at < 0 || static_cast<size_t>(at) > text.size()) return "line ?";
  return "line " + std::to_string(1 + std::count(text.begin(), text.begin() + at, '\n'));
}
}  // namespace

TeamFile readTeamFile(std::string_view text, size_t colorSlots, size_t playerSlots) {
  TeamFile out;
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  if (!parsed) {
    stop(out, std::string("invalid XML at byte ") + std::to_string(parsed.offset) + ": " + parsed.description());
    return out;
  }
  const pugi::xml_node root = doc.document_element();
  out.shortName = root.attribute("short").value();
  const pugi::xml_node colors = root.child("colors");
  if (!colors) {
    stop(out, "no <colors> list");
    return out;
  }
  out.hasColorList = true;
  const bool colorsOk = forEachElement(colors, [&](const pugi::xml_node& c, int i) {
    if (static_cast<size_t>(i) >= colorSlots)
      return stop(out,
                  "colour " + std::to_string(i) + " does not fit the " + std::to_string(colorSlots) + " kit colours");
    float rgb[3];
    const char* names[] = {"red", "green", "blue"};
    for (int ch = 0; ch < 3; ++ch) {
      const pugi::xml_attribute value = c.attribute(names[ch]);
      if (!parseNumber(value ? value.value() : nullptr, rgb[ch]))
        return stop(out, "colour " + std::to_string(i) + " has no number \"" + names[ch] + "\"");
    }
    out.colors.push_back(pitch::Color(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1));
    return true;
  });
  if (!colorsOk) return out;
  if (out.colors.empty())
    out.notes.push_back(lineOf(text, colors) +
                        ": the <colors> list holds no colour; the kit keeps the scene's colours");

  const pugi::xml_node list = root.child("players");
  if (!list) {
    stop(out, "no <players> list");
    return out;
  }
  const bool playersOk = forEachElement(list, [&](const pugi::xml_node& p, int k) {
    if (k == 0) return true;  // the keeper's entry: keepers are not loaded from the file
    if (static_cast<size_t>(k - 1) >= playerSlots)
      return stop(out, "player " + std::to_string(k) + " does not fit the line-up of " + std::to_string(playerSlots));
    const pugi::xml_attribute name = p.attribute("name");
    const pugi::xml_attribute type = p.attribute("type");
    if (!name || !type) return stop(out, "player " + std::to_string(k) + " lacks a name or a type");
    TeamFile::Player& entry = out.players.emplace_back();
    entry.name = name.value();
    entry.skin = p.attribute("skin").value();
    entry.type = type.value();
    float speed = 0;
    if (!parseNumber(p.attribute("speed").value(), speed))
      return stop(out, "player " + std::to_string(k) + " has no number \"speed\"");
    entry.speed = speed;
    return true;
  });
  if (playersOk && out.players.empty())
    out.notes.push_back(lineOf(text, list) +
                        ": the <players> list holds no outfield player; the line-up keeps the scene's players");
  return out;
}

namespace {
void chooseSingle(std::vector<pitch::Ref<Player>>& lineUp, int i, const std::string& name, const std::string& type) {
  if (i < 1 || i - 1 >= static_cast<int>(lineUp.size())) return;
  Player* p = lineUp[static_cast<size_t>(i - 1)].get();
  if (!p) return;  // a line-up slot the scene left empty
  roleFromText(type, p->type);
  p->Name = name;
}
}  // namespace

void CoreGame::ChoosePlayerSingle(int i, const std::string& name, const std::string&, const std::string& type,
                                  pitch::GameObject*) {
  chooseSingle(playersLocal, i, name, type);
}

void CoreGame::ChooseOponentSingle(int i, const std::string& name, const std::string&, const std::string& type,
                                   pitch::GameObject*) {
  chooseSingle(playersVisit, i, name, type);
}

void CoreGame::finishShieldTween() {
  for (pitch::Component* shield : {spriteShieldLocal.get(), spriteShieldVisit.get()})
    if (shield) shield->transform()->setLocalScale(pitch::Vec3::one());
}

}  // namespace football
