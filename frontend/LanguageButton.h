#pragma once
// The menu's language button: its label shows the language in use as its two-letter code
// ("EN", "ES"), and a tap moves on to the next language the game has texts for, stores the
// choice (settings key "Language") and so retells every text on screen in it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace pitch::ui {
class Text;
}

namespace frontend {

class LanguageButton : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<LanguageButton>& t);
  pitch::Ref<pitch::ui::Text> label;

  void Next();

  void start() override;
  void onDestroy() override;

 private:
  void show();
  int token_ = 0;
};

}  // namespace frontend
