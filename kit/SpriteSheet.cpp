/*
 * Supplies a sheet's sprites on demand, looks up its animations by name and delivers animation
 * messages to handlers on game objects. The first sprite() or spriteCount() call cuts the
 * texture's frame cells when content listed no sprites. Two flags remember that the cut was tried
 * and that the sprites came from it, which lets setSourceTexture() drop them and have them cut
 * anew. In a message, type picks the one argument field that is sent, and sendType picks the
 * receivers around the source object.
 */
#include "kit/SpriteSheet.h"

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/TextureGen.h"

namespace kit {

using namespace pitch;

void AnimatedSpriteMessage::describe(StructFields<AnimatedSpriteMessage>& f) {
  f.field("frame", &AnimatedSpriteMessage::frame);
  f.field("message", &AnimatedSpriteMessage::message);
  f.field("iOb", &AnimatedSpriteMessage::iOb);
  f.field("fOb", &AnimatedSpriteMessage::fOb);
  f.field("bOb", &AnimatedSpriteMessage::bOb);
  f.field("sOb", &AnimatedSpriteMessage::sOb);
  f.field("v2ob", &AnimatedSpriteMessage::v2ob);
  f.field("type", &AnimatedSpriteMessage::type);
  f.field("sendType", &AnimatedSpriteMessage::sendType);
}

void SpriteAnimation::ComplexFrame::describe(StructFields<ComplexFrame>& f) {
  f.field("sprite", &ComplexFrame::sprite);
  f.field("lengthInFrames", &ComplexFrame::lengthInFrames);
}

void SpriteAnimation::describe(StructFields<SpriteAnimation>& f) {
  f.field("name", &SpriteAnimation::name);
  f.field("nextAnimation", &SpriteAnimation::nextAnimation);
  f.field("frameFirst", &SpriteAnimation::frameFirst);
  f.field("frameLast", &SpriteAnimation::frameLast);
  f.field("repeat", &SpriteAnimation::repeat);
  f.field("messageOnEnd", &SpriteAnimation::messageOnEnd);
  f.field("messages", &SpriteAnimation::messages);
  f.field("animationStyle", &SpriteAnimation::animationStyle);
  f.field("complexFrames", &SpriteAnimation::complexFrames);
}

namespace {

// Only the field that matches type is sent: with type Int, iOb 3 and fOb 0.5 the handler gets 3.
// None gives an empty Value.
Value argumentOf(const AnimatedSpriteMessage& m) {
  using MT = AnimatedSpriteMessage::MType;
  switch (m.type) {
    case MT::Int:
      return m.iOb;
    case MT::Float:
      return m.fOb;
    case MT::Bool:
      return m.bOb;
    case MT::String:
      return m.sOb;
    case MT::Vector2:
      return m.v2ob;
    case MT::None:
      break;
  }
  return {};
}

// Calls an object before its children and finishes one child's subtree before the next: for A with
// children B and C, and D under B, the order is A, B, D, C. The size is read again on each pass,
// so the index stays in bounds when a handler changes the children.
void sendDepthFirst(GameObject* go, const std::string& message, const Value& arg) {
  World::callHandler(go, message, arg);
  const auto& children = go->transform()->children();
  for (size_t i = 0; i < children.size(); ++i) sendDepthFirst(children[i]->gameObject(), message, arg);
}

}  // namespace

void AnimatedSpriteMessage::SendTo(GameObject* source) const {
  if (!source || message.empty()) return;
  const Value arg = argumentOf(*this);
  switch (sendType) {
    case SendType::Self:
      World::callHandler(source, message, arg);
      break;
    case SendType::Descendants: {
      // Breadth-first, level by level; the scratch list is kept so a steady animation allocates
      // nothing.
      static thread_local std::vector<Transform*> level, next;
      // Starts from the children, so the source itself does not get the message.
      level.assign(source->transform()->children().begin(), source->transform()->children().end());
      while (!level.empty()) {
        next.clear();
        for (Transform* t : level) {
          World::callHandler(t->gameObject(), message, arg);
          // Read after the handler has run, so children it has just attached to this object are
          // reached in the next round.
          next.insert(next.end(), t->children().begin(), t->children().end());
        }
        level.swap(next);
      }
      break;
    }
    case SendType::ChildrenOnly: {
      const auto& children = source->transform()->children();
      for (size_t i = 0; i < children.size(); ++i) World::callHandler(children[i]->gameObject(), message, arg);
      break;
    }
    case SendType::ParentOnly:
      // A root object has no parent, and the message then goes nowhere.
      if (Transform* p = source->transform()->parent()) World::callHandler(p->gameObject(), message, arg);
      break;
    case SendType::Ancestors:
      // Starts at the source itself: sent from a hand under an arm under a body, it reaches hand,
      // arm and body in that order.
      for (Transform* t = source->transform(); t; t = t->parent()) World::callHandler(t->gameObject(), message, arg);
      break;
    case SendType::Broadcast:
      sendDepthFirst(source, message, arg);
      break;
  }
}

void SpriteSheet::reflect(TypeBuilder<SpriteSheet>& t) {
  t.field("sourceTexture", &SpriteSheet::sourceTexture);
  t.field("sprites", &SpriteSheet::sprites);
  t.field("animations", &SpriteSheet::animations);
  t.field("spriteDrawingSize", &SpriteSheet::spriteDrawingSize);
  t.field("inspectorSpriteSize", &SpriteSheet::inspectorSpriteSize);
  t.field("pickerScroll", &SpriteSheet::pickerScroll);
  t.field("pivot", &SpriteSheet::pivot);
  t.field("pixelsPerUnit", &SpriteSheet::pixelsPerUnit);
}

// cut_ is set before the early return, so a sheet with listed sprites or without a texture is not
// looked at again. A texture that arrives later has to come through setSourceTexture(), which
// clears the flag.
void SpriteSheet::cutFromTexture() {
  cut_ = true;
  if (!sprites.empty() || !sourceTexture) return;
  cutOwn_ = true;
  const std::vector<Rect>& cells = sourceTexture->frames;
  sprites.reserve(cells.size());
  for (size_t i = 0; i < cells.size(); ++i) {
    auto s = std::make_shared<Sprite>();
    s->texture = sourceTexture;
    s->rect = cells[i];
    s->pivot = pivot;
    // A scale of zero or less falls back to 100.
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    s->name = sourceTexture->description + "#" + std::to_string(i);
    sprites.push_back(std::move(s));
  }
}

void SpriteSheet::setSourceTexture(TexturePtr texture) {
  sourceTexture = std::move(texture);
  // Sprites that did not come from a cut keep the texture they were made with; only sourceTexture
  // changes.
  if (!cutOwn_ && !sprites.empty()) return;  // listed in content
  sprites.clear();
  cut_ = cutOwn_ = false;
}

// The reference points into the sprite list or to the shared null, so copy it if it must outlast a
// setSourceTexture() call, which can empty the list.
const SpritePtr& SpriteSheet::sprite(int i) {
  static const SpritePtr none;
  if (!cut_) cutFromTexture();
  if (i < 0 || static_cast<size_t>(i) >= sprites.size()) return none;
  return sprites[static_cast<size_t>(i)];
}

int SpriteSheet::spriteCount() {
  if (!cut_) cutFromTexture();
  return static_cast<int>(sprites.size());
}

// The search runs to the end, so among animations of the same name the last one wins. The pointer
// leads into animations and holds only until that list changes; it is null when no name matches.
const SpriteAnimation* SpriteSheet::find(std::string_view animationName) const {
  const SpriteAnimation* found = nullptr;
  for (const SpriteAnimation& a : animations)
    if (a.name == animationName) found = &a;
  return found;
}

}  // namespace kit
