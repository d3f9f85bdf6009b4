#pragma once
// Text in the 3D scene, drawn in its object's plane (x right, y up, facing -z) with the shared
// fonts of Font.h. One em is characterSize x fontSize / 10 units of the object, so character
// size 0.1 with font size 100 gives letters one unit high. `anchor` places
// the block on the object's origin; `alignment` lines up the lines inside the block.

#include <string>

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

namespace pitch {

class TextMesh : public Renderer {
 public:
  static void reflect(pitch::TypeBuilder<TextMesh>& t);
  enum class Alignment { Left, Center, Right };

  std::string text;
  int fontSize = 0;  // 0: the font's default of 13
  float characterSize = 1;
  TextAnchor anchor = TextAnchor::UpperLeft;
  Alignment alignment = Alignment::Left;
  float lineSpacing = 1;
  std::string font;  // a face name for Font::get; empty: the default

  float emSize() const { return characterSize * static_cast<float>(fontSize > 0 ? fontSize : 13) / 10.0f; }
  // The laid-out block in the object's own units (x right, y up), for a given drawn pixel size.
  const TextLayout& layoutFor(float pixelsPerEm) const;

  Bounds bounds() const override;
  void emit(FrameBuilder& out) const override;

 protected:
  const Material& defaultMaterial() const override;

 private:
  // The last layout, kept while nothing that shapes it changes.
  mutable TextLayout layout_;
  mutable std::string layoutText_;
  mutable float layoutKey_[6] = {-1, -1, -1, -1, -1, -1};
  mutable std::string layoutFont_;
};

PITCH_NAMED_ENUM(TextMesh::Alignment, {"Left", 0}, {"Center", 1}, {"Right", 2});

}  // namespace pitch
