/*
 * Looks team names up in the game's text table and falls back to the id or the team file's short
 * name.
 */
#include "kit/TeamNames.h"

#include "kit/Translator.h"

namespace kit {

namespace {

// Asking indexOf() first keeps an absent team from reaching Text(), which would log a missing-key
// warning.
std::string fromTable(const std::string& key, std::string_view otherwise) {
  const std::shared_ptr<Translator> t = Translator::game();
  return t && t->indexOf(key) >= 0 ? Translator::Text(key) : std::string(otherwise);
}

}  // namespace

std::string teamName(std::string_view id) { return fromTable("team." + std::string(id), id); }

std::string teamShortName(std::string_view id, std::string_view fileShort) {
  return fromTable("team.short." + std::string(id), fileShort.empty() ? id : fileShort);
}

}  // namespace kit
