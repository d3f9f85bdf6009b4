#include "engine/core/RegisterTypes.h"

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Run.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace pitch {

void registerCore(Registry& r) {
  r.add<Transform>("Transform");
  // Empties the process's run: what the servers hold outside every run goes, the screen, the
  // random stream and the requests made of the platform among it.
  r.addReset(&Run::resetProcess);
  r.addReset([] {
    log::clear();
    log::resetEcho();
  });
  r.addReset(&objects::orderFreeSlots);
  r.addClassWide({"random stream", [] { random::seed(7); },
                  [] {
                    RandomStream now = random::stream(), fresh(0);
                    return now.seed() == 0 && now.next() == fresh.next();
                  }});
  r.addClassWide({"Screen",
                  [] {
                    Screen::setSize(100, 50);
                    Screen::setDpi(300);
                    Screen::setKeepAwake(true);
                    Screen::setSafeInsets({10, 0, 20, 0});
                  },
                  [] {
                    const ScreenInsets i = Screen::safeInsets();
                    return Screen::width() == 1280 && Screen::height() == 720 && Screen::knownDpi() == 0 &&
                           !Screen::keepAwake() && i.left == 0 && i.right == 0 && i.top == 0 && i.bottom == 0;
                  }});
  r.addClassWide({"log echo",
                  [] {
                    log::setEcho(false);
                    log::setEchoLevel(LogLevel::Debug);
                  },
                  [] { return log::echoing() && log::echoLevel() == LogLevel::Warning; }});
  // Objects made and gone in the order a run leaves them: the free slots come back out of order.
  r.addClassWide({"object slots",
                  [] {
                    auto first = std::make_unique<Object>(), second = std::make_unique<Object>();
                    first.reset();
                    second.reset();
                  },
                  objects::freeSlotsInOrder});
  r.addClassWide({"Application",
                  [] {
                    Application::quit();
                    Application::setFullscreenOffered(true);
                    Application::requestFullscreenToggle();
                  },
                  [] {
                    if (Application::quitRequested() || Application::fullscreenOffered()) return false;
                    // Asking takes the request; one left would show again.
                    if (!Application::takeFullscreenToggle()) return true;
                    Application::requestFullscreenToggle();
                    return false;
                  }});
}

}  // namespace pitch
