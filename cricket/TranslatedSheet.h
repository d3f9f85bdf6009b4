#pragma once
// Gives the sprite sheet on its object the picture `picture` in the language the text tables
// show: "<picture>:<Language>" ("hoarding:Spanish"), or `picture` itself in English or in a
// language the tables have no file for. The ground's LED hoardings read SEIS and CUATRO in
// Spanish. The sheet is cut again whenever the language changes.

#include <string>

#include "engine/core/Component.h"

namespace cricket {

class TranslatedSheet : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<TranslatedSheet>& t);
  std::string picture;

  // The description shown in a language (a system-language number).
  std::string descriptionFor(int language) const;
  void Refresh();

  void awake() override;
  void onDestroy() override;

 private:
  int token_ = 0;
};

}  // namespace cricket
