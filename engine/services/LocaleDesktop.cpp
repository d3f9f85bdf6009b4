#include <cstdlib>
#include <string_view>

#include "engine/services/Locale.h"

namespace pitch {

namespace {

const char* nonEmptyEnv(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

}  // namespace

SystemLanguage systemLanguage() {
  // LANGUAGE is a list ("es:en"); the C library ignores it for the "C" locale, and so do we.
  const char* all = nonEmptyEnv("LC_ALL");
  const char* messages = all ? all : nonEmptyEnv("LC_MESSAGES");
  const char* locale = messages ? messages : nonEmptyEnv("LANG");
  const bool plain = !locale || std::string_view(locale) == "C" || std::string_view(locale) == "POSIX";
  if (const char* list = nonEmptyEnv("LANGUAGE"); list && !plain) {
    const std::string_view l(list);
    const SystemLanguage first = languageFromLocale(l.substr(0, l.find(':')));
    if (first != SystemLanguage::Unknown) return first;
  }
  return plain ? SystemLanguage::Unknown : languageFromLocale(locale);
}

}  // namespace pitch
