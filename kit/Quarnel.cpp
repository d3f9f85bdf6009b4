/*
 * Creates the runner component on demand, passes routines to it, and compares the screen size on
 * each update to call its listeners. The class-wide instance_ is reused only while its world is
 * the current one. With no current world there is no runner, and a routine handed over is not
 * started.
 */
#include "kit/Quarnel.h"

#include "engine/core/ClassWide.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"

namespace kit {

using namespace pitch;

void Quarnel::reflect(TypeBuilder<Quarnel>&) {}

Quarnel* Quarnel::instance() {
  Quarnel* q = instance_.get();
  if (q && &q->world() == World::current()) return q;
  World* w = World::current();
  if (!w) return nullptr;
  GameObject* go = w->createObject("Quarnel");
  w->keepAcrossLoads(go);
  q = go->addComponent<Quarnel>();
  instance_ = q;
  return q;
}

RoutineHandle Quarnel::StartFloatingCoroutine(Routine routine) {
  Quarnel* q = instance();
  return q ? q->startRoutine(std::move(routine)) : RoutineHandle{};
}

void Quarnel::reset() { instance_.reset(); }

void Quarnel::registerClassWide(Registry& r) { addClassWide(r, "Quarnel.instance", &instance_); }

void Quarnel::awake() {
  // Taking the size here keeps the first update from reporting a change from 0 by 0.
  width_ = Screen::width();
  height_ = Screen::height();
}

void Quarnel::update() {
  if (Screen::width() == width_ && Screen::height() == height_) return;
  width_ = Screen::width();
  height_ = Screen::height();
  for (const auto& listener : onScreenSizeChanged)
    if (listener) listener(width_, height_);
}

}  // namespace kit
