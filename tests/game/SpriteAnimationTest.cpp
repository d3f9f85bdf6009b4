// Frame-by-frame sprite animation: 18 frames per second, the repeat styles at either end,
// messages at chosen frames and at the end, mirroring, pauses, long frames, message receivers,
// behaviour switching by message and the tiled row.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "kit/AnimatedSprite.h"
#include "kit/AnimatedSpriteMessageComponent.h"
#include "kit/AnimatedTiledSprite.h"
#include "kit/SpriteSheet.h"
#include "tests/support/TestTypes.h"

using kit::AnimatedSprite;
using kit::AnimatedSpriteMessage;
using kit::SpriteAnimation;
using RS = SpriteAnimation::RepeatStyle;

namespace {

// Notes every message it receives, with the frame the sender was showing.
class Recorder : public pitch::Component {
 public:
  std::vector<std::string> heard;
  // Points at heard unless a test redirects it; Switch writes to heard directly.
  std::vector<std::string>* sink = &heard;  // outlives a figure that dies at its end
  void Mark(std::string what) { sink->push_back(what); }
  void Ended() { sink->push_back("end"); }
  void Switch() {
    heard.push_back("switch");
    // Runs while the sender is still delivering its messages, so the playing animation is replaced
    // in the middle of its own step.
    if (auto* s = getComponent<AnimatedSprite>()) s->PlayAnimation("other");
  }
};

// Messages find their handler by name, so these strings must equal the ones used in mark, in
// messageOnEnd and in the Switch message.
void registerRecorder() {
  testsupport::registerOnce<Recorder>("AnimationRecorder", [](pitch::TypeBuilder<Recorder>& t) {
    t.handler("Mark", &Recorder::Mark);
    t.handler("Ended", &Recorder::Ended);
    t.handler("Switch", &Recorder::Switch);
  });
}

// Builds a message that calls Mark with `what` when `frame` is passed. The type must be String for
// sOb to be the argument. In an Advanced animation `frame` is the index into complexFrames, not
// the sheet's frame number.
AnimatedSpriteMessage mark(int frame, const std::string& what,
                           AnimatedSpriteMessage::SendType to = AnimatedSpriteMessage::SendType::Self) {
  AnimatedSpriteMessage m;
  m.frame = frame;
  m.message = "Mark";
  m.type = AnimatedSpriteMessage::MType::String;
  m.sOb = what;
  m.sendType = to;
  return m;
}

// Both first and last are played, so 4 to 7 is four frames, a pass of 4/18 s.
SpriteAnimation simple(const std::string& name, int first, int last, RS repeat) {
  SpriteAnimation a;
  a.name = name;
  a.frameFirst = first;
  a.frameLast = last;
  a.repeat = repeat;
  return a;
}

class SpriteAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pitch::resetProcessState();
    // This stops the echo only; the log still keeps its lines, which the behaviour-switching test
    // searches.
    pitch::log::setEcho(false);
    registerRecorder();
    pitch::GameObject* sheetObject = w.createObject("Sheet");
    sheet = sheetObject->addComponent<kit::SpriteSheet>();
    // Twelve frames side by side, each 10 pixels wide at 10 pixels a unit, so a tile is one unit
    // wide. The name carries the index, which is how shown() tells what is drawn.
    for (int i = 0; i < 12; ++i) {
      auto s = std::make_shared<pitch::Sprite>();
      s->rect = {static_cast<float>(i * 10), 0, 10, 10};
      s->name = std::to_string(i);
      s->pixelsPerUnit = 10;
      sheet->sprites.push_back(s);
    }
    figure = w.createObject("Figure");
    recorder = figure->addComponent<Recorder>();
    sprite = figure->addComponent<AnimatedSprite>();
    sprite->sheet = sheet;
  }

  // The frame on the sprite renderer, as the sheet numbers it.
  int shown() const {
    // -1 means nothing is drawn. The name has to start with a number, or stoi throws.
    const auto& s = sprite->sprender->sprite;
    return s ? std::stoi(s->name) : -1;
  }

  // Steps `seconds` in frames of `dt` and returns the shown frame after every step.
  std::vector<int> run(double seconds, double dt) {
    std::vector<int> out;
    // The small slack keeps rounding in the running sum from adding a step: 0.5 s at 1/180 gives
    // 90 steps.
    for (double t = 0; t < seconds - 1e-9; t += dt) {
      w.frame(dt);
      out.push_back(shown());
    }
    return out;
  }

  // The frames in the order they were shown, each once per showing.
  static std::vector<int> changes(const std::vector<int>& frames, int before) {
    // `before` is what was shown ahead of the list, so it is not counted again: 4 4 5 5 6 with
    // before 4 gives 5 6. Passing -1 counts the first frame too.
    std::vector<int> out;
    int last = before;
    for (int f : frames)
      if (f != last) out.push_back(last = f);
    return out;
  }

  pitch::World w;
  kit::SpriteSheet* sheet = nullptr;
  pitch::GameObject* figure = nullptr;
  Recorder* recorder = nullptr;
  AnimatedSprite* sprite = nullptr;
};

}  // namespace

TEST_F(SpriteAnimationTest, PlaysEighteenFramesASecondTheFirstSlightlyShorter) {
  sheet->animations.push_back(simple("walk", 4, 7, RS::Loop));
  sprite->PlayAnimation("walk");
  EXPECT_EQ(shown(), 4) << "the first frame is drawn at once";
  // At 180 steps a second the changes land on multiples of 1/18 s, the first 0.01 frame early.
  const double dt = 1.0 / 180.0;
  std::vector<double> at;
  int last = shown();
  for (int i = 1; i <= 180; ++i) {
    w.frame(dt);
    if (shown() != last) {
      at.push_back(i * dt);
      last = shown();
    }
  }
  // The 18th change falls at the very end of the second and may miss the last step, so 17 are
  // enough.
  ASSERT_GE(at.size(), 17u);
  EXPECT_NEAR(at[0], 0.99 / 18, dt);
  // A change is seen only at a step, ten of them to a sprite frame, so a gap may be off by one
  // step.
  for (size_t k = 1; k < 8; ++k) EXPECT_NEAR(at[k] - at[k - 1], 1.0 / 18, dt) << k;
  EXPECT_EQ(changes(run(0.5, dt), -1).size() > 0, true);
  sprite->PlayAnimation("walk");
  // Playing the same name again restarts at frame 4. Nine and a half frame times give nine
  // changes, and the half keeps the tenth clear of the end.
  EXPECT_EQ(changes(run(9.5 / 18, 1.0 / 180), 4), (std::vector<int>{5, 6, 7, 4, 5, 6, 7, 4, 5}));
}

TEST_F(SpriteAnimationTest, FrameMessagesComeOncePerPassAndEndMessagesAtEveryEnd) {
  SpriteAnimation a = simple("loop", 3, 6, RS::Loop);
  a.messages.push_back(mark(5, "five"));
  a.messageOnEnd = "Ended";
  sheet->animations.push_back(a);
  sprite->PlayAnimation("loop");
  // Three passes; at 60 steps a second a pass takes 14 steps, the overshoot past the end dropped.
  run(0.72, 1.0 / 60);
  int fives = 0, ends = 0;
  for (const std::string& h : recorder->heard) {
    fives += h == "five";
    ends += h == "end";
  }
  // The run is 44 steps. Three passes take 42, and the fourth would reach frame 5 about seven
  // steps after that, so the count stays at three.
  EXPECT_EQ(fives, 3);
  EXPECT_EQ(ends, 3);
}

// A slow frame jumps over sprite frames; what the figure announces must not depend on it: the
// messages of every frame, in the order of play, once per pass, up to the end, as at fine steps.
// (A held StayAtEnd frame is announced again on a schedule of its own, so its repeats are
// folded; PlayAnimation's end is announced by the animation it starts.)
TEST_F(SpriteAnimationTest, LongStepsAnnounceEveryFramePassedInOrder) {
  struct Case {
    RS repeat;
    float speed;
    bool advanced;
    int ends;  // the ends to compare up to
  };
  const Case cases[] = {
      {RS::PlayAnimation, 1, false, 1}, {RS::PlayAnimation, 2.5f, false, 1}, {RS::Loop, 1, false, 3},
      {RS::Loop, -1, false, 3},         {RS::PingPong, 1, false, 3},         {RS::PingPong, -2, false, 3},
      {RS::StayAtEnd, 1, false, 1},     {RS::DieAtEnd, 1, false, 1},         {RS::Loop, 1, true, 3},
      {RS::PlayAnimation, 1, true, 1},
  };
  // Up to the largest frame time, six sprite frames a step at normal speed.
  const double steps[] = {1.0 / 360, 1.0 / 60, 0.1, 0.25, 1.0 / 3};
  for (const Case& c : cases) {
    std::vector<std::string> fine;
    // The finest step runs first and becomes the reference. At speed 2.5 a step of 1/3 s spans 15
    // sprite frames, more than the eight from 2 to 9, so a single step can run past the end and on
    // into "rest".
    for (double dt : steps) {
      pitch::resetProcessState();
      pitch::World world;
      registerRecorder();
      auto* sheetOf = world.createObject("Sheet")->addComponent<kit::SpriteSheet>();
      for (int i = 0; i < 12; ++i) sheetOf->sprites.push_back(std::make_shared<pitch::Sprite>());
      SpriteAnimation a = simple("run", c.advanced ? 0 : 2, 9, c.repeat);
      if (c.advanced) {
        a.animationStyle = SpriteAnimation::AnimationStyle::Advanced;
        a.complexFrames = {{3, 1}, {4, 2}, {5, 1}, {6, 0.5f}, {7, 1}};
      }
      const int count = c.advanced ? 5 : 12;
      for (int f = 0; f < count; ++f) a.messages.push_back(mark(f, std::to_string(f)));
      a.messageOnEnd = "Ended";
      a.nextAnimation = "rest";
      SpriteAnimation rest = simple("rest", 0, 1, RS::Loop);
      rest.messages.push_back(mark(0, "rest"));
      // Without an end message of its own here, the PlayAnimation cases would have no end to
      // count.
      rest.messageOnEnd = "Ended";
      sheetOf->animations.push_back(a);
      sheetOf->animations.push_back(rest);
      pitch::GameObject* who = world.createObject("Figure");
      std::vector<std::string> heard;
      // DieAtEnd destroys the figure and the recorder with it, so the messages go to a list the
      // test owns; otherwise the last ones could not be read.
      who->addComponent<Recorder>()->sink = &heard;
      auto* s = who->addComponent<AnimatedSprite>();
      s->sheet = sheetOf;
      s->PlayAnimation("run", 0, c.speed);
      std::vector<std::string> upToEnd;
      int ends = 0;
      // Bounds the wait to 2000 frames, about 5.6 s at the finest step, in case an end never
      // comes.
      for (int i = 0; i < 2000 && ends < c.ends; ++i) {
        world.frame(dt);
        for (const std::string& h : heard) {
          // One long step can deliver messages beyond the last end wanted; they are left out
          // because the reference stops at that end too.
          if (ends == c.ends) break;
          if (c.repeat == RS::StayAtEnd && !upToEnd.empty() && upToEnd.back() == h) continue;
          upToEnd.push_back(h);
          ends += h == "end";
        }
        heard.clear();
      }
      if (fine.empty())
        fine = upToEnd;
      else
        EXPECT_EQ(upToEnd, fine) << "repeat " << static_cast<int>(c.repeat) << " speed " << c.speed
                                 << (c.advanced ? " advanced" : "") << " step " << dt;
    }
    // Checks the reference itself: lists cut short alike by the frame limit would agree with each
    // other yet lack their ends.
    EXPECT_EQ(std::count(fine.begin(), fine.end(), "end"), c.ends) << static_cast<int>(c.repeat);
  }
}

TEST_F(SpriteAnimationTest, BackwardsPingPongAndHoldingTheEnd) {
  sheet->animations.push_back(simple("loop", 4, 7, RS::Loop));
  sheet->animations.push_back(simple("bounce", 0, 3, RS::PingPong));
  sheet->animations.push_back(simple("hold", 0, 2, RS::StayAtEnd));
  const double dt = 1.0 / 360;
  // A negative speed starts at the last frame and wraps from 4 back to 7.
  sprite->PlayAnimation("loop", 0, -1);
  EXPECT_EQ(shown(), 7);
  EXPECT_EQ(changes(run(5.5 / 18, dt), 7), (std::vector<int>{6, 5, 4, 7, 6}));
  // Each end frame of a ping-pong is held for about two frame times while it turns.
  sprite->PlayAnimation("bounce");
  // With the turning frames counted twice, 0 1 2 3 3 2 1 0 0 1 fill ten frame times and the
  // remaining half shows 2, which makes eight changes.
  std::vector<int> f = run(10.5 / 18, dt);
  std::vector<int> seq;
  int last = 0, held = 0;
  std::vector<int> holds;
  for (int x : f) {
    if (x != last) {
      seq.push_back(x);
      // held belongs to the frame just left, so holds[i] is how long the frame before seq[i] was
      // shown; holds[3] is therefore the time of seq[2], frame 3.
      holds.push_back(held);
      held = 0;
      last = x;
    }
    ++held;
  }
  EXPECT_EQ(seq, (std::vector<int>{1, 2, 3, 2, 1, 0, 1, 2}));
  EXPECT_NEAR(holds[3] * dt, 2.0 / 18, 0.3 / 18) << "3 held twice as long";
  // StayAtEnd holds the last frame and goes on raising the end.
  SpriteAnimation& hold = sheet->animations[2];
  // `hold` refers into the sheet's vector, so no animation may be added while it is in use.
  hold.messageOnEnd = "Ended";
  sprite->PlayAnimation("hold");
  recorder->heard.clear();
  run(1.0, 1.0 / 60);
  EXPECT_EQ(shown(), 2);
  EXPECT_GT(std::count(recorder->heard.begin(), recorder->heard.end(), "end"), 10);
}

TEST_F(SpriteAnimationTest, AnAnimationStartedByAMessageSkipsTheEndOfTheOldOne) {
  SpriteAnimation a = simple("first", 0, 2, RS::Loop);
  AnimatedSpriteMessage m;
  m.frame = 2;
  m.message = "Switch";
  a.messages.push_back(m);
  a.messageOnEnd = "Ended";
  sheet->animations.push_back(a);
  sheet->animations.push_back(simple("other", 8, 9, RS::StayAtEnd));
  sprite->PlayAnimation("first");
  // Nine steps: frame 2 comes up at the seventh, 0.117 s in, and the two steps left are too short
  // for "other" to move on from its first frame, 8.
  run(2.6 / 18, 1.0 / 60);
  ASSERT_EQ(recorder->heard, (std::vector<std::string>{"switch"}));
  EXPECT_EQ(sprite->CurrentAnimationName(), "other");
  EXPECT_EQ(shown(), 8);
}

TEST_F(SpriteAnimationTest, DirectionMirrorsAndZeroKeepsTheFacing) {
  sheet->animations.push_back(simple("walk", 0, 3, RS::Loop));
  sprite->PlayAnimation("walk", -1);
  EXPECT_TRUE(figure->transform()->localRotation() == AnimatedSprite::left);
  EXPECT_EQ(sprite->FacingDirection(), -1);
  sprite->PlayAnimation("walk", 0);
  EXPECT_TRUE(figure->transform()->localRotation() == AnimatedSprite::left);
  // The sign picks the rotation, while FacingDirection returns the number as given, 2 rather than
  // 1.
  sprite->PlayAnimation("walk", 2);
  EXPECT_TRUE(figure->transform()->localRotation() == AnimatedSprite::right);
  EXPECT_EQ(sprite->FacingDirection(), 2);
  // A name the sheet does not have changes nothing.
  sprite->PlayAnimation("nothing");
  EXPECT_EQ(sprite->CurrentAnimationName(), "walk");
}

TEST_F(SpriteAnimationTest, PauseForNineFramesIsHalfASecondEitherWay) {
  sheet->animations.push_back(simple("walk", 0, 9, RS::Loop));
  for (float dir : {1.0f, -1.0f}) {
    sprite->PlayAnimation("walk", 0, dir);
    // At 18 frames a second nine frames are 0.5 s, so the figure must still stand at 0.48 s and be
    // released by 0.53 s.
    sprite->PauseForFrames(9);
    const int held = shown();
    run(0.48, 1.0 / 100);
    EXPECT_EQ(shown(), held) << "still paused";
    EXPECT_TRUE(sprite->paused);
    run(0.05, 1.0 / 100);
    EXPECT_FALSE(sprite->paused);
  }
}

TEST_F(SpriteAnimationTest, AdvancedFramesLastTheirLengths) {
  SpriteAnimation a = simple("slow", 0, 0, RS::Loop);
  a.animationStyle = SpriteAnimation::AnimationStyle::Advanced;
  // Sheet frame 10 lasts one frame time and 11 lasts three, four in all, so 8/18 s is two passes.
  a.complexFrames = {{10, 1}, {11, 3}};
  // Index 1 is the entry that shows sheet frame 11. It stays up for many steps, yet is announced
  // once a pass.
  a.messages.push_back(mark(1, "long"));
  sheet->animations.push_back(a);
  sprite->PlayAnimation("slow");
  std::vector<int> f = run(8.0 / 18, 1.0 / 180);
  int elevens = 0;
  for (int x : f) elevens += x == 11;
  EXPECT_NEAR(elevens / 180.0, 6.0 / 18, 1.0 / 18) << "two passes of three frame times";
  EXPECT_EQ(std::count(recorder->heard.begin(), recorder->heard.end(), "long"), 2);
}

TEST_F(SpriteAnimationTest, MessagesReachTheReceiversTheirSendTypeNames) {
  using ST = AnimatedSpriteMessage::SendType;
  pitch::GameObject* child = w.createObject("Child", figure->transform());
  pitch::GameObject* grandchild = w.createObject("Grandchild", child->transform());
  pitch::GameObject* parent = w.createObject("Parent");
  auto* onChild = child->addComponent<Recorder>();
  auto* onGrandchild = grandchild->addComponent<Recorder>();
  auto* onParent = parent->addComponent<Recorder>();
  struct Case {
    ST to;
    bool parented;
    int self, child, grandchild, parent;
  };
  // Descendants leaves the figure itself out while Broadcast includes it; Ancestors reaches the
  // figure as well as its parent; ParentOnly on a figure with no parent reaches nobody.
  const Case cases[] = {
      {ST::Self, false, 1, 0, 0, 0},       {ST::Descendants, false, 0, 1, 1, 0}, {ST::ChildrenOnly, false, 0, 1, 0, 0},
      {ST::ParentOnly, false, 0, 0, 0, 0}, {ST::ParentOnly, true, 0, 0, 0, 1},   {ST::Ancestors, true, 1, 0, 0, 1},
      {ST::Broadcast, false, 1, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.to));
    figure->transform()->setParent(c.parented ? parent->transform() : nullptr);
    for (Recorder* r : {recorder, onChild, onGrandchild, onParent}) r->heard.clear();
    mark(0, "hi", c.to).SendTo(figure);
    EXPECT_EQ(static_cast<int>(recorder->heard.size()), c.self);
    EXPECT_EQ(static_cast<int>(onChild->heard.size()), c.child);
    EXPECT_EQ(static_cast<int>(onGrandchild->heard.size()), c.grandchild);
    EXPECT_EQ(static_cast<int>(onParent->heard.size()), c.parent);
  }
}

TEST_F(SpriteAnimationTest, BehavioursAreSwitchedByNameOnMessage) {
  auto* switcher = figure->addComponent<kit::AnimatedSpriteMessageComponent>();
  auto* text = figure->addComponent<pitch::ui::Text>();
  switcher->DisableBehaviour("Text");
  EXPECT_FALSE(text->enabled());
  switcher->EnableBehaviour("Text");
  EXPECT_TRUE(text->enabled());
  switcher->EnableBehaviour("Slider");  // none on the object: nothing happens
  // Cleared so that the line looked for below comes from the Transform request and not from an
  // earlier one.
  pitch::log::clear();
  switcher->DisableBehaviour("Transform");
  EXPECT_TRUE(pitch::log::contains("Type 'Transform' can't be disabled"));
}

TEST_F(SpriteAnimationTest, ATiledRowRepeatsTheFigureAndCutsTheLastTile) {
  pitch::GameObject* row = w.createObject("Row");
  row->addComponent<pitch::SpriteRenderer>();
  auto* tiled = row->addComponent<kit::AnimatedTiledSprite>();
  tiled->sheet = sheet;
  sheet->animations.push_back(simple("scroll", 0, 3, RS::Loop));
  tiled->PlayAnimation("scroll");
  // Playing draws the first frame at once, so the renderer already holds a sprite to take as the
  // original.
  tiled->originalSprite = tiled->sprender->sprite;
  tiled->tileCount = 2.5f;
  w.frame(1.0 / 60);
  // 2.5 tiles need three entries, the last one cut; asserted because the code below indexes up to
  // 2.
  ASSERT_EQ(tiled->cache.size(), 3u);
  const float width = tiled->sprender->localSize().x;
  for (size_t i = 1; i < 3; ++i) {
    AnimatedSprite* tile = tiled->cache[i].get();
    EXPECT_EQ(tile->gameObject()->name, "extender");
    EXPECT_NEAR(tile->transform()->localPosition().x, width * static_cast<float>(i), 1e-4f);
  }
  const auto& cut = tiled->cache[2]->sprender->sprite;
  // Half of the 10 pixel frame is left, and the pivot at its left edge makes the cut tile start at
  // its own position.
  EXPECT_FLOAT_EQ(cut->rect.width, 5);
  EXPECT_FLOAT_EQ(cut->pivot.x, 0);
  run(5.0 / 18, 1.0 / 60);
  // Five frame times are more than a pass of four, so this covers the wrap back to frame 0 as
  // well.
  EXPECT_EQ(tiled->cache[1]->Frame(), tiled->Frame()) << "the tiles keep in step";
  tiled->tileCount = 1;
  w.frame(1.0 / 60);
  // A tile no longer needed is switched off but stays in the cache.
  EXPECT_FALSE(tiled->cache[1]->gameObject()->activeSelf());
  tiled->setColor({1, 0, 0, 1});
  EXPECT_TRUE(tiled->color() == pitch::Color(1, 0, 0, 1));
  // Stretched between two points, the row starts at the first and runs toward the second.
  tiled->SetEndpoints({0, 0, 0}, {0, 0, 3 * width});
  EXPECT_NEAR(tiled->tileCount, 3, 1e-4f);
  // Tiles are placed along the row's local x, so a row laid along world z must have its right
  // vector turned to z.
  const pitch::Vec3 along = row->transform()->right();
  EXPECT_NEAR(along.z, 1, 1e-4f);
}
