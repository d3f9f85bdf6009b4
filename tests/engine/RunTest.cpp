// The state a run owns is made fresh for every run, is the innermost run's while runs nest, and
// goes with its run, the last made first; outside every run the process's own stands in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Run.h"
#include "engine/core/TypeInfo.h"

namespace {

std::vector<std::string>& undone() {
  static std::vector<std::string> names;
  return names;
}

struct Counter {
  int n = 0;
};
struct First {
  ~First() { undone().push_back("first"); }
};
struct Second {
  ~Second() { undone().push_back("second"); }
};

TEST(Run, EachRunHasItsOwnStateAndTheProcessRunStandsInOutside) {
  pitch::resetProcessState();
  pitch::Run::current().get<Counter>().n = 5;
  {
    pitch::Run outer;
    EXPECT_EQ(&pitch::Run::current(), &outer);
    EXPECT_EQ(outer.get<Counter>().n, 0);
    outer.get<Counter>().n = 1;
    {
      pitch::Run inner;
      EXPECT_EQ(pitch::Run::current().get<Counter>().n, 0);
      inner.get<Counter>().n = 2;
    }
    EXPECT_EQ(pitch::Run::current().get<Counter>().n, 1);
    undone().clear();
    outer.get<First>();
    outer.get<Second>();
  }
  EXPECT_EQ(undone(), (std::vector<std::string>{"second", "first"}));
  EXPECT_EQ(pitch::Run::current().get<Counter>().n, 5);
  pitch::resetProcessState();
  EXPECT_EQ(pitch::Run::current().get<Counter>().n, 0);
}

}  // namespace
