#include "engine/core/RegisterTypes.h"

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
  r.addReset(&Run::resetProcess);
  r.addReset([] { log::clear(); });
  r.addReset([] { random::seed(0); });
  r.addReset([] {
    Screen::setSize(1280, 720);
    Screen::setDpi(0);
    Screen::setSafeInsets({});
    Screen::setKeepAwake(false);
  });
  r.addReset(&Application::resetQuit);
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
                  },
                  [] {
                    return Screen::width() == 1280 && Screen::height() == 720 && Screen::knownDpi() == 0 &&
                           !Screen::keepAwake();
                  }});
  r.addClassWide({"Application.quit", [] { Application::quit(); }, [] { return !Application::quitRequested(); }});
}

}  // namespace pitch
