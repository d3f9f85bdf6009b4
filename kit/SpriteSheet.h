#pragma once
// Frame-by-frame animation data: a sheet of sprites cut from one texture and the named
// animations played from it (by AnimatedSprite).
//
// Content lists the sprites, or leaves `sprites` empty to cut them from the texture's own frame
// cells: generated sprite-sheet textures (TextureGen.h, "figures:...") know their cells, and the
// sheet then makes one sprite per cell with `pivot` and `pixelsPerUnit`.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/RenderFields.h"

namespace kit {

struct AnimatedSpriteMessage {
  enum class MType { None = 0, Int = 1, Float = 2, Bool = 3, String = 4, Vector2 = 5 };
  enum class SendType { Self = 0, Descendants = 1, ChildrenOnly = 2, ParentOnly = 3, Ancestors = 4, Broadcast = 5 };

  int frame = 0;  // sheet frame (simple style) or complex-frame index (advanced style)
  std::string message;
  int iOb = 0;
  float fOb = 0;
  bool bOb = false;
  std::string sOb;
  pitch::Vec2 v2ob;
  MType type = MType::None;
  SendType sendType = SendType::Self;

  // Runs the handler named `message` on every component of each receiver that has one.
  void SendTo(pitch::GameObject* source) const;

  static void describe(pitch::StructFields<AnimatedSpriteMessage>& f);
};

struct SpriteAnimation {
  enum class RepeatStyle { Loop = 0, PingPong = 1, StayAtEnd = 2, DieAtEnd = 3, PlayAnimation = 4 };
  enum class AnimationStyle { Simple = 0, Advanced = 1 };
  struct ComplexFrame {
    int sprite = 0;
    float lengthInFrames = 1;
    static void describe(pitch::StructFields<ComplexFrame>& f);
  };

  std::string name;
  std::string nextAnimation;
  int frameFirst = 0;
  int frameLast = 0;
  RepeatStyle repeat = RepeatStyle::Loop;
  std::string messageOnEnd;
  std::vector<AnimatedSpriteMessage> messages;
  AnimationStyle animationStyle = AnimationStyle::Simple;
  std::vector<ComplexFrame> complexFrames;

  static void describe(pitch::StructFields<SpriteAnimation>& f);
};

class SpriteSheet : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<SpriteSheet>& t);
  static constexpr int buttonPad = 6;

  pitch::TexturePtr sourceTexture;
  std::vector<pitch::SpritePtr> sprites;
  std::vector<SpriteAnimation> animations;
  float spriteDrawingSize = 2;
  int inspectorSpriteSize = 2;
  pitch::Vec2 pickerScroll;
  // How sprites cut from the texture's frame cells are placed.
  pitch::Vec2 pivot{0.5f, 0};
  float pixelsPerUnit = 100;

  // Sprite i, cutting the texture's cells first when the list is empty; null out of range.
  const pitch::SpritePtr& sprite(int i);
  int spriteCount();
  const SpriteAnimation* find(std::string_view animationName) const;
  // Cuts the sprites from another texture of the same cells (a picture in another language);
  // sprites listed in content stay as they are.
  void setSourceTexture(pitch::TexturePtr texture);

 private:
  void cutFromTexture();
  bool cut_ = false;
  bool cutOwn_ = false;  // the sprites were cut from the texture's cells
};

}  // namespace kit

namespace pitch {
PITCH_NAMED_ENUM(kit::AnimatedSpriteMessage::MType, {"None", 0}, {"Int", 1}, {"Float", 2}, {"Bool", 3}, {"String", 4},
                 {"Vector2", 5});
PITCH_NAMED_ENUM(kit::AnimatedSpriteMessage::SendType, {"Self", 0}, {"Descendants", 1}, {"ChildrenOnly", 2},
                 {"ParentOnly", 3}, {"Ancestors", 4}, {"Broadcast", 5});
PITCH_NAMED_ENUM(kit::SpriteAnimation::RepeatStyle, {"Loop", 0}, {"PingPong", 1}, {"StayAtEnd", 2}, {"DieAtEnd", 3},
                 {"PlayAnimation", 4});
PITCH_NAMED_ENUM(kit::SpriteAnimation::AnimationStyle, {"Simple", 0}, {"Advanced", 1});
}  // namespace pitch
