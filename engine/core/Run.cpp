#include "engine/core/Run.h"

namespace pitch {

namespace {
Run* gInnermost = nullptr;
}  // namespace

Run::Run() : previous_(gInnermost) { gInnermost = this; }

Run::Run(Process) {}

Run::~Run() {
  state_.clear();
  // Runs may go in any order: one made later then takes this one's place in the chain.
  if (gInnermost == this) gInnermost = previous_;
  for (Run* r = gInnermost; r; r = r->previous_)
    if (r->previous_ == this) r->previous_ = previous_;
}

Run& Run::current() {
  if (gInnermost) return *gInnermost;
  // Made once and never destroyed: a module may still reach for it while the process exits.
  static Run* process = new Run(Process{});
  return *process;
}

void Run::resetProcess() {
  Run* innermost = gInnermost;
  gInnermost = nullptr;
  current().state_.clear();
  gInnermost = innermost;
}

}  // namespace pitch
