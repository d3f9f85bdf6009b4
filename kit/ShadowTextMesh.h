#pragma once
// A text that mirrors another: each frame, when the followed text has changed, its own text (a
// UI text, or a 3D text mesh, on its own object) shows the same. Pointing `shadowTarget`
// elsewhere makes it follow that text from the next frame; with no target it keeps what it shows.

#include <string>

#include "engine/core/Component.h"

namespace pitch {
class TextMesh;
namespace ui {
class Text;
}
}  // namespace pitch

namespace kit {

class ShadowTextMesh : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<ShadowTextMesh>& t);
  pitch::Ref<pitch::ui::Text> shadowTarget;
  std::string lastText;
  pitch::Ref<pitch::ui::Text> myMesh;
  pitch::Ref<pitch::TextMesh> myTextMesh;  // when the own text is a 3D text mesh

  void start() override;
  void update() override;
};

}  // namespace kit
