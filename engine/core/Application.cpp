/*
 * Holds a run's platform requests as flags that one side sets and another polls. The quit flag
 * stays up until resetQuit, whereas taking a full-screen toggle also clears it.
 */
#include "engine/core/Application.h"

#include <utility>

#include "engine/core/Run.h"

namespace pitch {

namespace {
struct State {
  bool quit = false;
  bool fullscreenOffered = false;
  bool fullscreenToggle = false;
};

State& state() { return Run::current().get<State>(); }
}  // namespace

void Application::quit() { state().quit = true; }
bool Application::quitRequested() { return state().quit; }
void Application::resetQuit() { state().quit = false; }
bool Application::fullscreenOffered() { return state().fullscreenOffered; }
void Application::setFullscreenOffered(bool offered) { state().fullscreenOffered = offered; }
void Application::requestFullscreenToggle() { state().fullscreenToggle = true; }
// Two requests before one take collapse into a single toggle.
bool Application::takeFullscreenToggle() { return std::exchange(state().fullscreenToggle, false); }

}  // namespace pitch
