/*
 * Follows a picker's image by its sprite name and fills the profile texts when the team changes.
 * update() cuts the team out of the name, show() writes the texts, and figuresOf() reads each
 * team's file once and keeps the result in `read_`. A language change runs show() again for the
 * same team.
 */
#include "frontend/TeamProfile.h"

#include <pugixml.hpp>

#include "engine/core/Registry.h"
#include "engine/services/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/TeamNames.h"
#include "kit/Translator.h"

namespace frontend {

void TeamProfile::reflect(pitch::TypeBuilder<TeamProfile>& t) {
  t.field("shield", &TeamProfile::shield);
  t.field("spritePrefix", &TeamProfile::spritePrefix);
  t.field("teamName", &TeamProfile::teamName);
  t.field("rating", &TeamProfile::rating);
  t.field("titles", &TeamProfile::titles);
  t.field("star", &TeamProfile::star);
}

void TeamProfile::start() {
  update();
  // The callback holds `this`, so onDestroy must remove it before the object is gone; token 0
  // means nothing is registered.
  token_ = kit::Translator::onLanguageChanged().add([this] { show(shown_); });
}

void TeamProfile::onDestroy() {
  if (token_) kit::Translator::onLanguageChanged().remove(token_);
  token_ = 0;
}

void TeamProfile::update() {
  const pitch::ui::Image* image = shield.get();
  if (!image) return;
  const std::string& sprite = image->spriteName;
  // "crest:France" gives "France"; a bare "crest:" or another prefix leaves the previous team's
  // texts in place.
  if (sprite.size() <= spritePrefix.size() || sprite.compare(0, spritePrefix.size(), spritePrefix) != 0) return;
  // Compares in place, so a frame without a change builds no new string.
  if (sprite.compare(spritePrefix.size(), std::string::npos, shown_) == 0) return;
  show(sprite.substr(spritePrefix.size()));
}

const TeamProfile::Figures& TeamProfile::figuresOf(const std::string& team) {
  if (auto it = read_.find(team); it != read_.end()) return it->second;
  // Each dash stands until its own attribute is found non-empty, so a missing file, failed parse
  // or absent element leaves all three. That result is kept as well, so the file is not tried
  // again.
  Figures f{"-", "-", "-"};
  if (const std::optional<std::string> text = pitch::Resources::loadText("Teams/" + team)) {
    pugi::xml_document doc;
    if (doc.load_buffer(text->data(), text->size())) {
      const pugi::xml_node p = doc.child("team").child("profile");
      auto attr = [&p](const char* name, std::string& out) {
        if (const pugi::xml_attribute a = p.attribute(name); a && *a.value()) out = a.value();
      };
      attr("rating", f.rating);
      attr("titles", f.titles);
      attr("star", f.star);
    }
  }
  // Map entries stay put when others are added, so the returned reference remains valid.
  return read_.emplace(team, std::move(f)).first->second;
}

void TeamProfile::show(const std::string& team) {
  if (team.empty()) return;
  shown_ = team;
  const Figures& f = figuresOf(team);
  if (pitch::ui::Text* t = teamName.get()) t->text = kit::teamName(team);
  if (pitch::ui::Text* t = rating.get()) t->text = f.rating;
  if (pitch::ui::Text* t = titles.get()) t->text = f.titles;
  if (pitch::ui::Text* t = star.get()) t->text = f.star;
}

}  // namespace frontend
