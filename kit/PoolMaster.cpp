/*
 * Hands out copies of templates and removes them, going through a pool only while poolingActive is
 * set. GetOne and Destroy meet on two flags of a copy's Pooler: pooledCopy_ marks where it came
 * from, and isAvailable says whether a later request may take it. A delayed Destroy starts a
 * routine on the shared runner, which counts down and then calls the immediate Destroy, so both
 * ways send the same message and choose alike between pooling and destroying.
 */
#include "kit/PoolMaster.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Run.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace kit {

using namespace pitch;

namespace {

struct PoolState {
  Ref<Pooler> runner;
  // Keyed by the template Pooler's identity; a template that is gone leaves its entry unused.
  std::map<uint64_t, std::vector<Ref<Pooler>>> dict;
};

// The pools hold the run's objects.
PoolState& state() { return pitch::Run::current().get<PoolState>(); }

// The index fills the high 32 bits and the generation the low ones, so an index used again under a
// new generation gets a different key.
uint64_t keyOf(const Pooler* p) { return (uint64_t{p->id().index} << 32) | p->id().generation; }

// The frame that asked is not counted: 0.05 seconds at 0.02 a frame leaves 0.03, 0.01 and then
// -0.01, so the object goes on the third frame after the call.
Routine removeObjectLater(Ref<GameObject> object, float time) {
  co_await nextFrame();
  for (;;) {
    GameObject* go = object.get();
    if (!go || go->markedForDestroy() || !go->activeInHierarchy()) co_return;
    time -= Time::deltaTime();
    if (time <= 0) {
      PoolMaster::Destroy(go);
      co_return;
    }
    co_await nextFrame();
  }
}

Routine removeComponentLater(Ref<Component> component, float time) {
  co_await nextFrame();
  for (;;) {
    Component* c = component.get();
    if (!c || c->markedForDestroy()) co_return;
    time -= Time::deltaTime();
    if (time <= 0) {
      PoolMaster::Destroy(c);
      co_return;
    }
    co_await nextFrame();
  }
}

}  // namespace

void Pooler::reflect(TypeBuilder<Pooler>& t) {
  t.base<QuarnelBehaviour>();
  t.field("startsInactive", &Pooler::startsInactive);
  t.field("usePooling", &Pooler::usePooling);
  t.field("isAvailable", &Pooler::isAvailable);
}

Pooler* PoolMaster::runner() {
  PoolState& s = state();
  Pooler* r = s.runner.get();
  World* w = World::current();
  // A runner belonging to another world is passed over, and a new one in the current world takes
  // its place.
  if (r && &r->world() == w) return r;
  if (!w) return nullptr;
  GameObject* go = w->createObject("Poolmaster");
  w->keepAcrossLoads(go);
  r = go->addComponent<Pooler>();
  s.runner = r;
  return r;
}

std::vector<Ref<Pooler>>* PoolMaster::poolOf(const Pooler* templatePooler) {
  if (!templatePooler) return nullptr;
  auto it = state().dict.find(keyOf(templatePooler));
  return it == state().dict.end() ? nullptr : &it->second;
}

void PoolMaster::reset() {
  poolingActive = false;
  state() = PoolState();
}

GameObject* PoolMaster::copyOf(const GameObject* original, Vec3 position, Quat rotation) {
  return original->world().instantiate(original, position, rotation);
}

Component* PoolMaster::matching(const Component* original, GameObject* copy) {
  if (!original) return nullptr;
  // The component that stands where the original stands among those of its kind.
  size_t sameKind = 0;
  // Counts the components of the same type ahead of the original. For the second of its type the
  // count is 1; in the copy the first match lowers it to 0 and the second is returned.
  for (const auto& c : original->gameObject()->components()) {
    if (c.get() == original) break;
    if (&c->type() == &original->type()) ++sameKind;
  }
  for (const auto& c : copy->components())
    if (&c->type() == &original->type() && sameKind-- == 0) return c.get();
  return nullptr;
}

GameObject* PoolMaster::GetOne(const GameObject* original, Vec3 position, Quat rotation) {
  if (!original) {
    log::error("PoolMaster.GetOne: the template is missing");
    return nullptr;
  }
  const Pooler* templatePooler = poolingActive ? original->getComponent<Pooler>() : nullptr;
  if (!templatePooler) return copyOf(original, position, rotation);

  std::vector<Ref<Pooler>>& pool = state().dict[keyOf(templatePooler)];
  for (const Ref<Pooler>& ref : pool) {
    Pooler* p = ref.get();
    if (!p || !p->isAvailable || p->markedForDestroy()) continue;
    // Placed and marked taken before it is activated, so code that activation runs finds it at its
    // new place and cannot be handed the same copy by another request.
    p->transform()->setPositionAndRotation(position, rotation);
    p->isAvailable = false;
    if (!p->startsInactive) p->gameObject()->setActive(true);
    return p->gameObject();
  }
  GameObject* copy = copyOf(original, position, rotation);
  if (Pooler* p = copy->getComponent<Pooler>()) {
    p->isAvailable = false;
    // Without this mark Destroy would destroy the copy instead of keeping it for reuse.
    p->pooledCopy_ = true;
    pool.push_back(p);
  }
  return copy;
}

void PoolMaster::Destroy(Object* thing) {
  if (!thing) {
    log::error("PoolMaster.Destroy: the object to remove is missing");
    return;
  }
  auto* go = dynamic_cast<GameObject*>(thing);
  auto* component = go ? nullptr : dynamic_cast<Component*>(thing);
  GameObject* object = go ? go : component ? component->gameObject() : nullptr;
  if (!object) return;  // not a scene object nor a component: nothing of the scene to remove
  // Sent before the choice below, so a copy going back to the pool hears it too. For a component
  // the whole object is told, though the component alone is destroyed.
  World::callHandler(object, "BeforeDestroy", {});
  if (go && poolingActive)
    if (Pooler* p = go->getComponent<Pooler>(); p && p->pooledCopy_ && p->usePooling) {
      go->setActive(false);
      // Set after deactivation, so a request made by code that deactivating runs is not given this
      // copy.
      p->isAvailable = true;
      return;
    }
  if (go)
    go->world().destroy(go);
  else
    component->world().destroy(component);
}

void PoolMaster::Destroy(Object* thing, float time) {
  if (time <= 0) return Destroy(thing);
  Pooler* r = runner();
  if (!r || !thing) return;
  if (auto* go = dynamic_cast<GameObject*>(thing))
    r->startRoutine(removeObjectLater(go, time));
  else if (auto* c = dynamic_cast<Component*>(thing))
    r->startRoutine(removeComponentLater(c, time));
}

}  // namespace kit
