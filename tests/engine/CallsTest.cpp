/*
 * Exercises two ways of calling a component's handlers by name: messages sent through the object
 * tree, and calls delayed on the world's clock. A Receiver writes down what reached it as text, so
 * each test compares recorded strings with expected ones. Handlers must be registered under their
 * names before a message or delayed call can find them, which is why both tests begin with
 * registerReceiver.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/TestTypes.h"

using namespace pitch;

namespace {
struct Receiver : Component {
  std::vector<std::string> got;
  void ping() { got.push_back("ping"); }
  void withInt(int v) { got.push_back("int " + std::to_string(v)); }
  void withFloat(float v) { got.push_back("float " + std::to_string(static_cast<int>(v * 10))); }
  void withBool(bool v) { got.push_back(v ? "bool true" : "bool false"); }
  void withText(std::string v) { got.push_back("text " + v); }
  void withVec(Vec2 v) {
    got.push_back("vec " + std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y)));
  }
  // Adding 0.5 before the cast rounds to the nearest tenth. Summed 0.1 s frames may land slightly
  // under the mark: 0.29999 gives 3.4999 and so "tick 3", where plain truncation would give 2.
  void tick() { got.push_back("tick " + std::to_string(static_cast<int>(Time::time() * 10 + 0.5))); }
};
}  // namespace

static void registerReceiver() {
  // The strings are the names that sendMessage and invoke look up. "noSuchHandler" and "missing",
  // used below, must stay out of this list.
  testsupport::registerOnce<Receiver>("Receiver", [](auto& t) {
    t.handler("ping", &Receiver::ping);
    t.handler("withInt", &Receiver::withInt);
    t.handler("withFloat", &Receiver::withFloat);
    t.handler("withBool", &Receiver::withBool);
    t.handler("withText", &Receiver::withText);
    t.handler("withVec", &Receiver::withVec);
    t.handler("tick", &Receiver::tick);
  });
}

TEST(Calls, MessagesToObjectChildrenAndAncestors) {
  registerReceiver();
  World w;
  GameObject* top = w.createObject("top");
  GameObject* mid = w.createObject("mid", top->transform());
  GameObject* leaf = w.createObject("leaf", mid->transform());
  Receiver* rt = top->addComponent<Receiver>();
  Receiver* rm = mid->addComponent<Receiver>();
  Receiver* rl = leaf->addComponent<Receiver>();

  // Each row pairs an argument type with the handler taking it. The wanted text carries the value,
  // so a wrong conversion shows as well as a lost call.
  struct {
    const char* handler;
    Value arg;
    const char* want;
  } cases[] = {
      {"ping", {}, "ping"},
      {"withInt", 3, "int 3"},
      {"withFloat", 1.5f, "float 15"},
      {"withBool", true, "bool true"},
      {"withText", std::string("hi"), "text hi"},
      {"withVec", Vec2{2, 3}, "vec 2,3"},
  };
  for (const auto& c : cases) {
    rm->got.clear();
    mid->sendMessage(c.handler, c.arg);
    EXPECT_EQ(rm->got, std::vector<std::string>{c.want});
  }
  rt->got.clear();
  rm->got.clear();
  rl->got.clear();
  top->broadcastMessage("ping");
  EXPECT_EQ(rt->got.size() + rm->got.size() + rl->got.size(), 3u);
  rt->got.clear();
  rm->got.clear();
  rl->got.clear();
  // Sent from the leaf, the message must reach the leaf itself and both objects above it, once
  // each.
  leaf->sendMessageUpwards("ping");
  EXPECT_EQ(rt->got.size(), 1u);
  EXPECT_EQ(rm->got.size(), 1u);
  EXPECT_EQ(rl->got.size(), 1u);
  log::clear();
  top->broadcastMessage("noSuchHandler");  // not an error
  EXPECT_TRUE(log::lines().empty());
  mid->setActive(false);
  rm->got.clear();
  mid->sendMessage("ping");  // inactive objects receive nothing
  EXPECT_TRUE(rm->got.empty());
}

TEST(Calls, DelayedCallsOnceRepeatingAndCancelled) {
  registerReceiver();
  World w;
  Receiver* r = w.createObject("r")->addComponent<Receiver>();
  r->invoke("tick", 0.3f);
  r->invokeRepeating("tick", 0.5f, 0.2f);
  EXPECT_TRUE(r->isInvoking("tick"));
  for (int i = 0; i < 10; ++i) w.frame(0.1);
  // The single call fires at 0.3 s, the repeating one at 0.5, 0.7 and 0.9. Ten frames end at 1.0
  // s, before the next repeat at 1.1.
  EXPECT_EQ(r->got, (std::vector<std::string>{"tick 3", "tick 5", "tick 7", "tick 9"}));
  r->cancelInvoke("tick");
  EXPECT_FALSE(r->isInvoking("tick"));
  for (int i = 0; i < 5; ++i) w.frame(0.1);
  EXPECT_EQ(r->got.size(), 4u);

  Time::setTimeScale(0);  // delayed calls count scaled time
  r->invoke("ping", 0.1f);
  // Half a second of real time passes, five times the delay, yet the call must still be waiting.
  for (int i = 0; i < 5; ++i) w.frame(0.1);
  EXPECT_TRUE(r->isInvoking("ping"));
  Time::setTimeScale(1);
  w.frame(0.1);
  EXPECT_EQ(r->got.back(), "ping");

  log::clear();
  r->invoke("missing", 0);
  EXPECT_TRUE(log::contains("missing"));
  // With no name given, isInvoking asks about any pending call. It can be false here only because
  // "tick" was cancelled and "ping" has fired.
  EXPECT_FALSE(r->isInvoking());
}
