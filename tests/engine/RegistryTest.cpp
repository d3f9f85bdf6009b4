/*
 * Checks the registry that maps names to component types and is shared by the whole process.
 * Conflicting registrations must throw a logic_error that names the clash and must leave earlier
 * entries as they were. Reset functions run once per call of resetProcessState, and a scene name
 * takes one autopilot. What a test adds stays registered, so the names used here are meant to
 * clash with no real type.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"

using namespace pitch;

namespace {
struct RegFirst : Component {};
struct RegSecond : Component {};

int gResets = 0;
void countReset() { ++gResets; }
}  // namespace

TEST(Registry, ATypeNameTakenTwiceIsRefusedLoudly) {
  Registry& r = registry();
  r.add<RegFirst>("RegistryTestTwin");
  r.add<RegFirst>("RegistryTestTwin");  // the same type under its own name again changes nothing
  EXPECT_EQ(r.find("RegistryTestTwin"), &typeOf<RegFirst>());

  struct Case {
    const char* what;
    void (*attempt)();
    const char* mentions;
  };
  const Case cases[] = {
      {"a second type under the taken name", [] { registry().add<RegSecond>("RegistryTestTwin"); },
       "two component types are registered as 'RegistryTestTwin'"},
      {"the first type under a second name", [] { registry().add<RegFirst>("RegistryTestOther"); },
       "'RegistryTestTwin' is registered again as 'RegistryTestOther'"},
      {"an engine type's name", [] { registry().add<RegSecond>("Transform"); },
       "two component types are registered as 'Transform'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string message;
    // An attempt that throws nothing leaves the message empty, so the search below fails and the
    // case is reported.
    try {
      c.attempt();
    } catch (const std::logic_error& e) {
      message = e.what();
    }
    EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
  }
  // Nothing of a refused registration stays behind.
  EXPECT_EQ(r.find("RegistryTestTwin"), &typeOf<RegFirst>());
  EXPECT_EQ(r.find("RegistryTestOther"), nullptr);
  EXPECT_EQ(r.find("Transform"), &typeOf<Transform>());
  // RegSecond was refused twice, and neither attempt may have marked it.
  EXPECT_FALSE(typeOf<RegSecond>().registered);
}

TEST(Registry, OneCallResetsEveryModuleAndAutopilotsAreOnePerScene) {
  Registry& r = registry();
  r.addReset(&countReset);
  r.addReset(&countReset);  // once per function, however often it is added
  // Zeroed right before the call, so the count covers that call alone.
  gResets = 0;
  resetProcessState();
  EXPECT_EQ(gResets, 1);

  r.addAutopilot("RegistryTestScene", [](World&) {});
  EXPECT_THROW(r.addAutopilot("RegistryTestScene", [](World&) {}), std::logic_error);
}
