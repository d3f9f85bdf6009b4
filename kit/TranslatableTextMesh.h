#pragma once
// Texts that show a Translatable: TranslatableTextMesh on a 3D text mesh, TranslatableText on a
// user-interface text, TranslatableScreenText on the word of an old-style screen texture. When it starts, each takes
// the first text of its kind among its object and descendants and shows the value's text there (with `args` in its
// placeholders); without one it logs the error "Text mesh not found" and removes itself. Both show the text again
// whenever the language changes, and after code calls SetArgs.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "kit/Translator.h"

namespace pitch {
class TextMesh;
namespace ui {
class Text;
class ScreenTexture;
}  // namespace ui
}  // namespace pitch

namespace kit {

template <class TextType>
class TranslatedText : public pitch::Component {
 public:
  Translatable value;
  std::vector<std::string> args;
  pitch::Ref<TextType> myText;

  void SetArgs(std::vector<std::string> a) {
    args = std::move(a);
    Refresh();
  }
  void Refresh();

  void start() override;
  void onDestroy() override;

 private:
  int token_ = 0;
};

class TranslatableTextMesh : public TranslatedText<pitch::TextMesh> {
 public:
  static void reflect(pitch::TypeBuilder<TranslatableTextMesh>& t);
};

class TranslatableText : public TranslatedText<pitch::ui::Text> {
 public:
  static void reflect(pitch::TypeBuilder<TranslatableText>& t);
};

// The word on an old-style screen texture (a match button's "PASS").
class TranslatableScreenText : public TranslatedText<pitch::ui::ScreenTexture> {
 public:
  static void reflect(pitch::TypeBuilder<TranslatableScreenText>& t);
};

}  // namespace kit
