#pragma once
// Types its text out: the label on the same object shows `fullText` one letter more every
// `delay` seconds, from empty to whole. A `fullText` that is a key of the game's text table types
// that entry in the player's language; put away before the end, it shows whole when it is back.

#include <string>

#include "engine/core/Component.h"

namespace frontend {

class TypeWriterEffect : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<TypeWriterEffect>& t);
  float delay = 0.1f;
  std::string fullText;
  std::string currentText;
  int shown = 0;  // steps shown so far (the empty text is the first)

  void start() override;
  void onEnable() override;

 private:
  bool started_ = false;
  pitch::Routine showText();
  void write();
};

}  // namespace frontend
