/*
 * Reads one named list from a JSON resource into entries_ and writes those entries into the
 * scene's rows. start loads and parses once, decides which rows show, then calls fill; a language
 * change calls fill again on the kept entries without reading the file. onDestroy ends that
 * subscription.
 */
#include "frontend/ChampionsTable.h"

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/services/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/TeamNames.h"
#include "kit/Translator.h"

namespace frontend {

namespace {

constexpr const char* kFile = "HallOfFame";

// Whole numbers become text, so a year may be written 1998 or "1998". A missing name or any other
// kind of value gives an empty string, which fill takes as "not given".
std::string field(const pitch::json& e, const char* name) {
  const auto it = e.find(name);
  if (it == e.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer()) return std::to_string(it->get<long long>());
  return {};
}

// Null when the row has no child of that name, so a row may leave parts out; callers test the
// result.
template <class T>
T* part(pitch::GameObject* row, const char* name) {
  pitch::Transform* t = row->transform()->find(name);
  return t ? t->gameObject()->getComponent<T>() : nullptr;
}

}  // namespace

void ChampionsTable::reflect(pitch::TypeBuilder<ChampionsTable>& t) {
  t.field("list", &ChampionsTable::list);
  t.field("rows", &ChampionsTable::rows);
}

void ChampionsTable::start() {
  const std::optional<std::string> text = pitch::Resources::loadText(kFile);
  pitch::json doc;
  std::string error;
  if (!text) return;
  // The parser's error is empty when the text is valid JSON but not an object, such as a bare
  // array, hence the second message.
  if (!pitch::parseJsonText(*text, doc, error) || !doc.is_object()) {
    pitch::log::warning("hall of fame: {}: {}", kFile, error.empty() ? "expected an object" : error);
    return;
  }
  const auto found = doc.find(list);
  if (found == doc.end() || !found->is_array()) return;
  // Elements that are not objects are skipped without a gap, so later entries move up a row.
  for (const pitch::json& e : *found)
    if (e.is_object())
      entries_.push_back({field(e, "year"), field(e, "first"), field(e, "firstTeam"), field(e, "score"),
                          field(e, "pens"), field(e, "runs"), field(e, "wickets"), field(e, "goals"),
                          field(e, "second"), field(e, "secondTeam")});
  // With 3 entries and 5 rows, rows 0 to 2 show and rows 3 and 4 are hidden.
  for (size_t i = 0; i < rows.size(); ++i)
    if (pitch::GameObject* r = rows[i].get()) r->setActive(i < entries_.size());
  fill();
  // The callback holds a bare `this`, so it must be removed before this object goes; token_ stays
  // 0 if start returned early.
  token_ = kit::Translator::onLanguageChanged().add([this] { fill(); });
}

void ChampionsTable::onDestroy() {
  if (token_) kit::Translator::onLanguageChanged().remove(token_);
  token_ = 0;
}

void ChampionsTable::fill() {
  for (size_t i = 0; i < rows.size() && i < entries_.size(); ++i) {
    pitch::GameObject* r = rows[i].get();
    if (!r) continue;
    const Entry& e = entries_[i];
    auto setText = [r](const char* name, const std::string& value) {
      if (auto* t = part<pitch::ui::Text>(r, name)) t->text = value;
    };
    setText("Year", e.year);
    // A name is looked up as a team only when it equals the entry's team; a player's name with a
    // different team beside it stays as written.
    setText("First", e.firstTeam == e.first ? kit::teamName(e.first) : e.first);
    setText("Second", e.secondTeam == e.second ? kit::teamName(e.second) : e.second);
    // The first part given wins, in the order pens, runs, wickets, goals; only the pens text also
    // carries the score.
    setText("Score", !e.pens.empty()      ? kit::Translator::Text("menu.hof.pens", {e.score, e.pens})
                     : !e.runs.empty()    ? kit::Translator::Text("menu.hof.runs", {e.runs})
                     : !e.wickets.empty() ? kit::Translator::Text("menu.hof.wickets", {e.wickets})
                     : !e.goals.empty()   ? kit::Translator::Text("menu.hof.goals", {e.goals})
                                          : e.score);
    for (auto [name, team] : {std::pair{"FirstShield", &e.firstTeam}, {"SecondShield", &e.secondTeam}}) {
      auto* shield = part<pitch::ui::Image>(r, name);
      if (!shield) continue;
      shield->gameObject()->setActive(!team->empty());
      if (!team->empty()) shield->setSprite("crest:" + *team);
    }
  }
}

}  // namespace frontend
