/*
 * Runs a world of objects: it builds, copies, wakes and frees object trees, and advances them one
 * frame at a time. frame() sets the order: systems take input, fixed steps run, then updates,
 * routines, delayed calls, animation, late updates and drawing, and last the removal of what was
 * marked for destruction. The hook lists are derived from the object tree and rebuilt when
 * orderDirty_ is set, so code that changes the tree calls markOrderDirty(). New trees can be
 * staged, which keeps their handlers from running until adoptStaged() takes them in. The Time
 * functions at the end read the clock of the newest live world.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace pitch {

namespace {
// The newest live world, kept by the worlds as they come and go: not a run's, since a world made
// in one run may be used in another, and not the reset's, which cannot end the worlds alive.
// Every clock read goes straight through it.
World* gCurrent = nullptr;
// Added to the clock before a due time is tested. Ten frames of 0.1 sum to 0.9999999999999999, and
// a call due at 1.0 must still run in the tenth.
constexpr double kTimeSlack = 1e-7;  // frame times summed in doubles drift by far less than this

// Owns the routines and delayed calls that must outlive any one scene.
class RoutineRunner final : public Component {};
}  // namespace

// One started routine. A finished or stopped slot stays in the list with an empty handle and
// `dead` set until resumeRoutines() erases it, so indices held further up the call stack keep
// their meaning.
struct World::RoutineSlot {
  Routine::Handle handle;
  Ref<Component> owner;
  uint64_t id = 0;
  // The frame of the last resume; it stops resumeRoutines() from moving a routine on twice in one
  // frame.
  uint64_t lastFrame = 0;
  bool dead = false;
  bool running = false;
  // A coroutine cannot be destroyed while it is executing, so a stop that arrives then is noted
  // here and carried out by runSlot() at the next suspension.
  bool stopRequested = false;
};

World::World() : previous_(gCurrent) { gCurrent = this; }

// Leaves the world's list on the way out, which would otherwise keep a pointer to a dead system.
System::~System() {
  if (attached_) attached_->removeSystem(this);
}

World::~World() {
  // Routines go before the objects. The list is then empty, so stopRoutinesOf(), reached through
  // notifyDestroy(), returns at once and does not touch a destroyed handle.
  for (RoutineSlot& s : routines_)
    if (s.handle && !s.running) s.handle.destroy();
  routines_.clear();
  // The last root is read afresh each round because destroy handlers may change the list;
  // freeObject() takes the root out of it, which ends the loop.
  while (!roots_.empty()) {
    GameObject* r = roots_.back();
    notifyDestroy(r);
    freeObject(r);
  }
  while (!objects_.empty()) freeObject(objects_.back().get());  // staged leftovers
  // A system may outlive its world; without this its destructor would call removeSystem() on a
  // world that is gone.
  for (System* s : systems_) s->attached_ = nullptr;
  // Worlds may go in any order: one made later then takes this one's place in the chain.
  if (gCurrent == this) gCurrent = previous_;
  // With worlds A, B and C made in that order, ending B leaves C current and points C's previous_
  // at A.
  for (World* w = gCurrent; w; w = w->previous_)
    if (w->previous_ == this) w->previous_ = previous_;
}

World* World::current() { return gCurrent; }

// ---- objects -------------------------------------------------------------------------------

GameObject* World::makeObject(std::string name, Transform* parent, bool staged) {
  std::unique_ptr<GameObject> owned(new GameObject(*this, std::move(name)));
  GameObject* go = owned.get();
  // Staging is inherited: anything made below a staged parent waits with it.
  go->staged_ = staged || (parent && parent->gameObject()->staged_);
  // The transform is built and linked by hand, not through addComponent(), and goes in first, so
  // it is the first component and the last one freed.
  auto* t = new Transform();
  t->gameObject_ = go;
  t->type_ = &typeOf<Transform>();
  go->components_.emplace_back(t);
  go->transform_ = t;
  // The object's own index in objects_, which lets freeObject() remove it without a search.
  // Whoever moves an entry must update it.
  go->slot_ = objects_.size();
  objects_.push_back(std::move(owned));
  if (parent) {
    t->parent_ = parent;
    parent->children_.push_back(t);
  } else if (!go->staged_) {
    // A staged object without a parent stays out of roots_, so neither the find functions nor the
    // hook lists reach it before adoption.
    roots_.push_back(go);
  }
  markOrderDirty();
  return go;
}

GameObject* World::createObject(std::string name, Transform* parent) {
  GameObject* go = makeObject(std::move(name), parent, false);
  // The new object holds just its transform, so the flag is set with no handlers to run. Under a
  // staged parent it is left for adoptStaged() to work out.
  if (!go->staged_) go->activeInHierarchy_ = parent ? parent->gameObject()->activeInHierarchy_ : true;
  return go;
}

GameObject* World::createStaged(std::string name, Transform* parent) {
  return makeObject(std::move(name), parent, true);
}

namespace {
// An object is active when it and everything above it are switched on: below a parent that is off,
// a child with its own switch on still gets false. The flag is written through setFlag, which the
// caller supplies.
void setActiveFlags(GameObject* go, bool parentActive, void (*setFlag)(GameObject*, bool)) {
  const bool active = go->activeSelf() && parentActive;
  setFlag(go, active);
  for (Transform* c : go->transform()->children()) setActiveFlags(c->gameObject(), active, setFlag);
}
}  // namespace

void World::adoptStaged(const std::vector<GameObject*>& roots) {
  // First every object joins the scene and learns whether it is active, so that wake handlers
  // can find any of them; only then do the handlers run, parents before children.
  struct Local {
    static void unstage(GameObject* go) {
      go->staged_ = false;
      for (Transform* c : go->transform()->children()) unstage(c->gameObject());
    }
    static void flag(GameObject* go, bool a) { go->activeInHierarchy_ = a; }
    // The flag is tested again here because a handler that ran earlier may have switched this
    // object off. Children are indexed afresh each turn, since handlers may add or move some.
    static void activate(World& w, GameObject* go) {
      if (!go->activeInHierarchy_) return;
      w.onActivated(go);
      for (size_t i = 0; i < go->transform()->children().size(); ++i)
        activate(w, go->transform()->children()[i]->gameObject());
    }
  };
  for (GameObject* r : roots) {
    Local::unstage(r);
    // A staged tree with a parent already stands in that parent's child list; just the parentless
    // ones still have to join the roots.
    if (!r->transform()->parent()) roots_.push_back(r);
    const Transform* p = r->transform()->parent();
    setActiveFlags(r, p ? p->gameObject()->activeInHierarchy() : true, &Local::flag);
  }
  markOrderDirty();
  for (GameObject* r : roots) Local::activate(*this, r);
}

// Goes straight to freeObject(), so no onDisable or onDestroy runs for these trees.
void World::discardStaged(const std::vector<GameObject*>& roots) {
  for (GameObject* r : roots) freeObject(r);
}

void World::discardUnadoptedStaged() {
  // Tops are gathered before anything is freed because freeObject() reorders objects_. A staged
  // object below a staged parent is left out, as it goes with that parent; listing it too would
  // free it twice.
  std::vector<GameObject*> tops;
  for (const auto& o : objects_) {
    if (!o->staged_) continue;
    const Transform* p = o->transform_->parent_;
    if (!p || !p->gameObject()->staged_) tops.push_back(o.get());
  }
  for (GameObject* g : tops) freeObject(g);
}

// Copies the tree's shape and creates the components, but leaves registered fields alone. They are
// copied afterwards from `pairs`, when `remap` is complete; otherwise a reference to a part of the
// tree not yet copied could not be pointed at its copy.
GameObject* World::copyTree(const GameObject* src, Transform* parent, RefRemap& remap,
                            std::vector<std::pair<const Component*, Component*>>& pairs) {
  GameObject* go = makeObject(src->name, parent, true);
  go->tag = src->tag;
  go->setLayer(src->layer());
  go->sourceFile = src->sourceFile;
  go->activeSelf_ = src->activeSelf_;
  Transform* t = go->transform_;
  // Reading through the accessors first settles a pose the source still owes. The copy's fields
  // can be written directly because a new transform starts out dirty.
  t->localPosition_ = src->transform_->localPosition();
  t->localRotation_ = src->transform_->localRotation();
  t->localScale_ = src->transform_->localScale();
  remap[src] = go;
  remap[src->transform_] = t;
  for (const auto& c : src->components_) {
    // makeObject() has already given the copy its transform, and components marked for destruction
    // are not carried over.
    if (c.get() == src->transform_ || c->destroyPending_) continue;
    Component* copy = go->addComponent(*c->type_);
    if (!copy) continue;
    copy->enabled_ = c->enabled_;
    remap[c.get()] = copy;
    pairs.emplace_back(c.get(), copy);
  }
  for (const Transform* child : src->transform_->children_) copyTree(child->gameObject(), t, remap, pairs);
  return go;
}

GameObject* World::instantiate(const GameObject* original, Transform* parent) {
  if (!original) return nullptr;
  RefRemap remap;
  std::vector<std::pair<const Component*, Component*>> pairs;
  GameObject* root = copyTree(original, parent, remap, pairs);
  // Follows the chain of base types as well, so fields registered for a base class are copied too.
  for (auto& [src, dst] : pairs)
    for (const TypeInfo* ti = src->type_; ti; ti = ti->base)
      for (const FieldInfo& f : ti->fields) f.copy(src, dst, remap);
  // Handlers run last, when every field and inner reference of the copy is in place.
  adoptStaged({root});
  return root;
}

GameObject* World::instantiate(const GameObject* original, Vec3 position, Quat rotation, Transform* parent) {
  if (!original) return nullptr;
  // Place before waking so wake handlers see the final placement.
  RefRemap remap;
  std::vector<std::pair<const Component*, Component*>> pairs;
  GameObject* root = copyTree(original, parent, remap, pairs);
  root->transform_->setPositionAndRotation(position, rotation);
  for (auto& [src, dst] : pairs)
    for (const TypeInfo* ti = src->type_; ti; ti = ti->base)
      for (const FieldInfo& f : ti->fields) f.copy(src, dst, remap);
  adoptStaged({root});
  return root;
}

// Only marks the object; flushDestroyed() removes it at the end of a frame, so it can still be
// used until then. A delay counts in scaled time: asked at 10 with a delay of 2 it falls due at
// 12, and it does not advance while the time scale is 0. Ids are queued instead of pointers
// because the object may be freed by other means first.
void World::destroy(GameObject* object, float delay) {
  if (!object) return;
  if (delay > 0) {
    delayedDestroy_.push_back({object->id(), clock_.time + delay});
    return;
  }
  if (object->destroyPending_) return;
  object->destroyPending_ = true;
  pendingDestroy_.push_back(object->id());
}

void World::destroy(Component* component) {
  if (!component || component->destroyPending_) return;
  if (component == component->transform()) {
    log::warning("a transform cannot be removed from its object; destroy the object instead");
    return;
  }
  // The component stays in its object's list until flushDestroyed(); meanwhile this mark makes
  // copyTree() and onActivated() pass it over.
  component->destroyPending_ = true;
  pendingDestroy_.push_back(component->id());
}

void World::keepAcrossLoads(GameObject* object) {
  // The mark goes on the root, since destroySceneObjects() looks at roots alone. Keeping one
  // object therefore keeps its whole tree.
  if (object) object->transform()->root()->gameObject()->keepAcrossLoads_ = true;
}

namespace {
// Depth first, the object before its children. An inactive object hides its whole subtree from the
// search.
GameObject* findIn(GameObject* go, std::string_view name) {
  if (!go->activeInHierarchy()) return nullptr;
  if (go->name == name) return go;
  for (Transform* c : go->transform()->children())
    if (GameObject* f = findIn(c->gameObject(), name)) return f;
  return nullptr;
}

template <class F>
void eachActive(GameObject* go, F&& f) {
  if (!go->activeInHierarchy()) return;
  f(go);
  for (Transform* c : go->transform()->children()) eachActive(c->gameObject(), f);
}
}  // namespace

// A bare name such as "Panel" is looked for at any depth. With a slash the first name must be a
// root: "Canvas/Panel" splits into "Canvas" and "Panel", and "/Canvas" accepts just a root.
// Several roots may share a name, so a failed one does not end the search.
GameObject* World::find(std::string_view path) const {
  const bool fromRoot = !path.empty() && path[0] == '/';
  if (fromRoot) path.remove_prefix(1);
  const size_t slash = path.find('/');
  if (slash == std::string_view::npos && !fromRoot) {
    for (GameObject* r : roots_)
      if (GameObject* f = findIn(r, path)) return f;
    return nullptr;
  }
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (GameObject* r : roots_) {
    if (r->name != first || !r->activeInHierarchy()) continue;
    Transform* t = r->transform()->find(rest);
    if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
  }
  return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  for (GameObject* r : roots_) {
    eachActive(r, [&](GameObject* g) {
      // eachActive() cannot be stopped midway, so the test on `found` keeps the first match; the
      // outer loop stops after that root.
      if (!found && g->tag == tag) found = g;
    });
    if (found) break;
  }
  return found;
}

// Appends to `out` without clearing it, in hierarchy order, active objects only.
void World::findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  for (GameObject* r : roots_)
    eachActive(r, [&](GameObject* g) {
      if (g->tag == tag) out.push_back(g);
    });
}

void World::removeRoot(GameObject* object) {
  // An object that is not in the list is ignored; freeObject() relies on this for staged objects
  // without a parent.
  auto it = std::find(roots_.begin(), roots_.end(), object);
  if (it != roots_.end()) roots_.erase(it);
}

void World::insertRoot(GameObject* object, size_t index) {
  // An index past the end is cut to the size, so a very large one means "last".
  roots_.insert(roots_.begin() + static_cast<long>(std::min(index, roots_.size())), object);
}

// ---- lifecycle -----------------------------------------------------------------------------

void World::awakeComponent(Component* c) {
  if (c->awoken_) return;
  // Set before the call, so that awake() is not entered a second time if it leads back here.
  c->awoken_ = true;
  c->awake();
}

void World::enableComponent(Component* c) {
  awakeComponent(c);
  // Tested after awake(), which may itself have disabled the component or its object.
  // enableCalled_ pairs the callbacks: no second onEnable without an onDisable between them.
  if (c->enableCalled_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) return;
  c->enableCalled_ = true;
  c->onEnable();
  // start() is not called here but in the next runStarts(). The two flags keep a component that is
  // switched off and on again from being queued twice or started twice.
  if (!c->started_ && !c->startQueued_) {
    c->startQueued_ = true;
    pendingStart_.emplace_back(c);
  }
}

void World::disableComponent(Component* c) {
  if (!c->enableCalled_) return;
  c->enableCalled_ = false;
  c->onDisable();
}

void World::onActivated(GameObject* go) {
  // Both conditions are read every turn because a handler may add components, which are then woken
  // too, or switch the object off, which ends the loop.
  for (size_t i = 0; i < go->components_.size() && go->activeInHierarchy_; ++i) {
    Component* c = go->components_[i].get();
    if (c->destroyPending_) continue;
    // Disabled components are awoken as well; they just do not get onEnable.
    awakeComponent(c);
    if (c->enabled_) enableComponent(c);
  }
}

void World::onDeactivated(GameObject* go) {
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    disableComponent(c);
    // Deactivating an object ends its components' routines for good; disableComponent() alone
    // leaves them running.
    stopRoutinesOf(c);
  }
}

// Children hear of it before their parent. Nothing is freed here, so the handlers can still reach
// the rest of the tree; freeObject() follows once they are done.
void World::notifyDestroy(GameObject* go) {
  for (size_t i = 0; i < go->transform_->children_.size(); ++i)
    notifyDestroy(go->transform_->children_[i]->gameObject());
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    disableComponent(c);
    stopRoutinesOf(c);
    // A component that was never awoken gets no onDestroy.
    if (c->awoken_) c->onDestroy();
  }
}

// Frees the object and everything below it without calling handlers; callers that want them run
// notifyDestroy() first. Each child takes itself out of its parent's list, which ends the loop.
void World::freeObject(GameObject* go) {
  while (!go->transform_->children_.empty()) freeObject(go->transform_->children_.back()->gameObject());
  if (Transform* p = go->transform_->parent_) {
    auto& sib = p->children_;
    sib.erase(std::find(sib.begin(), sib.end(), go->transform_));
  } else {
    removeRoot(go);
  }
  markOrderDirty();
  const size_t slot = go->slot_;
  std::unique_ptr<GameObject> owned = std::move(objects_[slot]);
  // The last entry fills the gap. Freeing slot 2 of 5 moves the object in slot 4 to slot 2 and
  // corrects its slot_, so objects_ keeps no order.
  if (slot + 1 != objects_.size()) {
    objects_[slot] = std::move(objects_.back());
    objects_[slot]->slot_ = slot;
  }
  objects_.pop_back();
  // Components go in reverse order of adding, the transform last.
  while (!owned->components_.empty()) owned->components_.pop_back();
}

void World::destroyNow(GameObject* go) {
  notifyDestroy(go);
  freeObject(go);
}

void World::destroySceneObjects() {
  // Two passes, so that destroy handlers run while every scene object still exists. Both go
  // backwards and check the index again, since the list may shrink by more than one entry on the
  // way.
  for (size_t i = roots_.size(); i-- > 0;) {
    if (i >= roots_.size()) continue;
    GameObject* r = roots_[i];
    if (r->keepAcrossLoads_) continue;
    notifyDestroy(r);
  }
  for (size_t i = roots_.size(); i-- > 0;) {
    if (i >= roots_.size()) continue;
    if (!roots_[i]->keepAcrossLoads_) freeObject(roots_[i]);
  }
  pendingStart_.clear();
}

void World::flushDestroyed() {
  for (size_t i = 0; i < delayedDestroy_.size();) {
    if (clock_.time + kTimeSlack >= delayedDestroy_[i].due) {
      if (auto* go = dynamic_cast<GameObject*>(objects::lookup(delayedDestroy_[i].object))) destroy(go);
      // The last entry takes this place and `i` stays put, so that entry is tested next.
      delayedDestroy_[i] = delayedDestroy_.back();
      delayedDestroy_.pop_back();
    } else {
      ++i;
    }
  }
  // Destroy handlers may mark more objects; keep going until nothing is left.
  for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
    Object* o = objects::lookup(pendingDestroy_[i]);
    // Freed earlier in this loop, for example as the child of an object that was also marked.
    if (!o) continue;
    if (auto* go = dynamic_cast<GameObject*>(o)) {
      destroyNow(go);
    } else if (auto* c = dynamic_cast<Component*>(o)) {
      disableComponent(c);
      stopRoutinesOf(c);
      if (c->awoken_) c->onDestroy();
      auto& list = c->gameObject_->components_;
      // Searched for after the handlers have run, since these may have changed the list.
      auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
      if (it != list.end()) list.erase(it);
      markOrderDirty();
    }
  }
  pendingDestroy_.clear();
}

// ---- the frame -----------------------------------------------------------------------------

void World::addSystem(System* system) {
  // A system serves one world at a time, so adding it to another moves it. Adding it again to the
  // same world does nothing.
  if (system->attached_ && system->attached_ != this) system->attached_->removeSystem(system);
  if (system->attached_ == this) return;
  system->attached_ = this;
  systems_.push_back(system);
  // Stable, so systems of equal order keep the order in which they were added.
  std::stable_sort(systems_.begin(), systems_.end(), [](System* a, System* b) { return a->order() < b->order(); });
}

void World::removeSystem(System* system) {
  auto it = std::find(systems_.begin(), systems_.end(), system);
  if (it != systems_.end()) systems_.erase(it);
  system->attached_ = nullptr;
}

// Flattens the tree into one list per hook: roots in order, each object before its children,
// components in list order. Whether a component is enabled or started is left to runHook(), so
// those changes need no rebuild.
void World::rebuildOrder() {
  updateList_.clear();
  fixedList_.clear();
  lateList_.clear();
  // Room for every component there is, so that objects coming back to life mid-match (panels,
  // effects) do not grow the lists in the frame they appear.
  size_t components = 0;
  for (const auto& o : objects_) components += o->components_.size();
  // Half as much again is reserved: 40 components in a list with room for 30 lead to room for 60.
  for (auto* list : {&updateList_, &fixedList_, &lateList_})
    if (list->capacity() < components) list->reserve(components + components / 2);
  struct Walk {
    World& w;
    void operator()(GameObject* go) {
      if (!go->activeInHierarchy_) return;
      for (const auto& c : go->components_) {
        // Set once per type in typeOf(), so types that do not override a hook cost nothing in its
        // phase.
        const uint32_t h = c->type_->hooks;
        if (h & kHookUpdate) w.updateList_.push_back(c.get());
        if (h & kHookFixedUpdate) w.fixedList_.push_back(c.get());
        if (h & kHookLateUpdate) w.lateList_.push_back(c.get());
      }
      for (Transform* t : go->transform_->children_) (*this)(t->gameObject());
    }
  };
  Walk walk{*this};
  for (GameObject* r : roots_) walk(r);
  orderDirty_ = false;
}

void World::runHook(uint32_t hook) {
  if (orderDirty_) rebuildOrder();
  // The list is rebuilt only between phases, and nothing is freed before the end of the frame,
  // so the pointers stay valid while handlers create, move or destroy objects.
  const std::vector<Component*>& list =
      hook == kHookUpdate ? updateList_ : (hook == kHookFixedUpdate ? fixedList_ : lateList_);
  for (Component* c : list) {
    // Checked at the moment of the call, because a handler earlier in this phase may have disabled
    // the component or switched its object off.
    if (!c->enableCalled_ || !c->started_ || !c->gameObject_->activeInHierarchy_) continue;
    if (hook == kHookUpdate)
      c->update();
    else if (hook == kHookFixedUpdate)
      c->fixedUpdate();
    else
      c->lateUpdate();
  }
}

void World::runStarts() {
  if (pendingStart_.empty()) return;
  // The queue is swapped out first, so components enabled by a start() gather in the other list
  // and wait for the next runStarts() instead of changing the one being walked.
  std::swap(pendingStart_, startScratch_);
  for (const Ref<Component>& r : startScratch_) {
    Component* c = r.get();
    if (!c) continue;
    // Cleared even if the component is skipped below, so that enabling it again can queue it
    // again.
    c->startQueued_ = false;
    if (c->started_ || !c->enableCalled_ || !c->gameObject_->activeInHierarchy_) continue;
    c->started_ = true;
    c->start();
  }
  startScratch_.clear();
}

void World::frame(double realSeconds) {
  Clock& k = clock_;
  k.unscaledDeltaTime = static_cast<float>(realSeconds);
  k.unscaledTime += realSeconds;
  k.realtime += realSeconds;
  ++k.frameCount;

  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->beginFrame(*this);

  // The frame's time is worked out after input, so a time scale set by this frame's touches and
  // clicks (a pause button) already rules this frame's fixed steps: at 0 none runs.
  const double dt = std::min(realSeconds, static_cast<double>(k.maximumDeltaTime)) * k.timeScale;
  // With a maximumDeltaTime of 0.1 and a time scale of 2, a real frame of 0.5 seconds gives 0.2
  // here. The unscaled times above take the full 0.5.
  k.deltaTime = static_cast<float>(dt);
  k.time += dt;

  // Start comes before a component's first fixed step as well as before its first update.
  runStarts();
  // Time left over carries into the next frame: 0.05 with a step of 0.02 runs two steps and keeps
  // 0.01. The 1e-9 below admits a step that rounding leaves a hair short. That can push the
  // accumulator just under zero, hence the reset after the loop.
  k.accumulator += dt;
  const double step = k.fixedDeltaTime;
  while (step > 0 && k.accumulator + 1e-9 >= step) {
    k.accumulator -= step;
    k.fixedTime += step;
    // While this is set, Time::time() and Time::deltaTime() answer with the fixed clock, for the
    // hooks and the systems alike.
    k.inFixedStep = true;
    runHook(kHookFixedUpdate);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep(*this, k.fixedDeltaTime);
    k.inFixedStep = false;
  }
  if (k.accumulator < 0) k.accumulator = 0;

  // Catches components enabled during the fixed steps, so they too are started before their first
  // update.
  runStarts();
  runHook(kHookUpdate);
  resumeRoutines(false);
  runInvocations();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->animate(*this, k.deltaTime);
  runHook(kHookLateUpdate);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->draw(*this);
  // Routines waiting for the end of the frame go on after drawing but before marked objects are
  // freed.
  resumeRoutines(true);
  flushDestroyed();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->endFrame(*this);
}

// ---- routines ------------------------------------------------------------------------------

void Routine::promise_type::unhandled_exception() {
  // Rethrowing recovers the error's type for the log. Nothing leaves this function, so the error
  // ends this routine and the frame goes on.
  try {
    throw;
  } catch (const std::exception& e) {
    log::error("a routine stopped on an error: {}", e.what());
  } catch (...) {
    log::error("a routine stopped on an unknown error");
  }
}

namespace routines {
double scaledNow() { return gCurrent ? gCurrent->clock().time : 0.0; }
double realNow() { return gCurrent ? gCurrent->clock().realtime : 0.0; }
bool isRunning(uint64_t id) { return gCurrent && gCurrent->isRoutineRunning(id); }
}  // namespace routines

// Returning false lets the parent continue without suspending. The child runs at once up to its
// first wait; if it is still alive then, the parent records its id and sleeps until runSlot() sees
// the child finish.
bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  World* w = gCurrent;
  if (!w || !child) return false;
  childId = w->startChildOfRunning(child);
  // startRoutine() has taken over the coroutine, so the awaiter must no longer hold it.
  child = {};
  if (!w->isRoutineRunning(childId)) return false;  // finished without waiting
  parent.promise().wait = {WaitKind::Routine, 0, nullptr, nullptr, childId};
  return true;
}

// Takes ownership of the coroutine and runs it to its first wait before returning. It may thus
// have finished by the time the caller gets the id, and isRoutineRunning() then says false.
RoutineHandle World::startRoutine(Routine routine, Component* owner) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  if (owner && (!owner->gameObject_->activeInHierarchy_ || owner->destroyPending_)) {
    log::warning("routine not started: object '{}' is inactive", owner->gameObject_->name);
    h.destroy();
    return {};
  }
  RoutineSlot s;
  s.handle = h;
  s.owner = owner;
  s.id = nextRoutineId_++;
  s.lastFrame = clock_.frameCount;
  const size_t index = routines_.size();
  routines_.push_back(s);
  lastStarted_ = {s.id};
  runSlot(index);  // at once, up to the first wait
  return {s.id};
}

uint64_t World::startChildOfRunning(Routine::Handle child) {
  Component* owner = nullptr;
  // The child gets the owner of the routine that starts it, so it stops along with that owner.
  // When starts are nested several slots are running, and the later one in the list wins.
  for (const RoutineSlot& s : routines_)
    if (s.running && !s.dead) owner = s.owner.get();
  return startRoutine(Routine(child), owner ? owner : persistentRunner()).id;
}

RoutineHandle World::startPersistentRoutine(Routine routine) {
  return startRoutine(std::move(routine), persistentRunner());
}

Component* World::persistentRunner() {
  // Made on first need, and again if the earlier one is gone. Marked to survive loads, because its
  // routines are meant to outlast a scene.
  if (!runner_) {
    GameObject* go = createObject("[Routines]");
    keepAcrossLoads(go);
    runner_ = go->addComponent<RoutineRunner>();
  }
  return runner_.get();
}

void World::stopRoutine(RoutineHandle handle) {
  for (RoutineSlot& s : routines_) {
    if (s.id != handle.id || s.dead) continue;
    if (s.running) {
      s.stopRequested = true;
    } else {
      s.handle.destroy();
      s.handle = {};
      s.dead = true;
    }
  }
}

void World::stopRoutinesOf(const Component* owner) {
  if (routines_.empty()) return;
  const ObjectId id = owner->id();
  for (RoutineSlot& s : routines_) {
    // Compared by id, which needs no live component behind the reference.
    if (s.dead || s.owner.id() != id) continue;
    if (s.running) {
      s.stopRequested = true;
    } else {
      s.handle.destroy();
      s.handle = {};
      s.dead = true;
    }
  }
}

// False for an id that was never given out as well as for one that has ended, whether or not its
// slot has been erased.
bool World::isRoutineRunning(uint64_t id) const {
  for (const RoutineSlot& s : routines_)
    if (s.id == id) return !s.dead;
  return false;
}

size_t World::routineCount() const {
  size_t n = 0;
  for (const RoutineSlot& s : routines_) n += s.dead ? 0 : 1;
  return n;
}

// Works by index because the routine may start others, and the grown list may move its slots; a
// reference held across resume() could dangle.
void World::runSlot(size_t i) {
  const uint64_t id = routines_[i].id;
  routines_[i].lastFrame = clock_.frameCount;
  routines_[i].running = true;
  Routine::Handle h = routines_[i].handle;
  h.resume();
  RoutineSlot& after = routines_[i];  // the list may have grown while it ran
  after.running = false;
  // Suspended at a wait and not asked to stop: the slot stays for resumeRoutines().
  if (!after.handle.done() && !after.stopRequested) return;
  after.handle.destroy();
  after.handle = {};
  after.dead = true;
  // Whoever waits for this routine goes on in the same frame, as if the call had returned.
  for (size_t j = 0; j < routines_.size(); ++j) {
    // If A waits for B and B for C, the end of C resumes B here; should B then finish, its own
    // runSlot() resumes A, all in one frame. The slot is fetched anew each turn since the nested
    // call may grow the list.
    const RoutineSlot& w = routines_[j];
    if (w.dead || w.running || !w.handle) continue;
    const WaitState& ws = w.handle.promise().wait;
    if (ws.kind == WaitKind::Routine && ws.routine == id) runSlot(j);
  }
}

// Called twice a frame: after the updates for ordinary waits, and after drawing for end-of-frame
// waits. Each call leaves the other kind alone.
void World::resumeRoutines(bool endOfFrame) {
  const uint64_t frameNo = clock_.frameCount;
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineSlot& s = routines_[i];
    if (s.dead || s.running) continue;
    // The owner no longer exists, so the routine is dropped without being resumed.
    if (!s.owner) {
      s.handle.destroy();
      s.handle = {};
      s.dead = true;
      continue;
    }
    const WaitState& w = s.handle.promise().wait;
    const bool isEnd = w.kind == WaitKind::EndOfFrame;
    if (isEnd != endOfFrame) continue;
    // Covers routines started this frame or woken by a child: without it, a one-frame wait begun
    // during update would end in the same frame.
    if (!isEnd && s.lastFrame == frameNo) continue;  // resumed once this frame already
    bool ready = false;
    switch (w.kind) {
      case WaitKind::None:
      case WaitKind::Frame:
      case WaitKind::EndOfFrame:
        ready = true;
        break;
      case WaitKind::Seconds:
        ready = clock_.time + kTimeSlack >= w.until;
        break;
      case WaitKind::RealSeconds:
        ready = clock_.realtime + kTimeSlack >= w.until;
        break;
      case WaitKind::Until:
        ready = w.test(w.ctx);
        break;
      case WaitKind::Routine:
        // runSlot() already wakes the parent of a child that finishes; this catches a child
        // destroyed while suspended, as stopRoutine() does.
        ready = !isRoutineRunning(w.routine);
        break;
    }
    if (ready) runSlot(i);
  }
  // Dead slots are erased here, after the loop, when no index into the list is in use by it.
  std::erase_if(routines_, [](const RoutineSlot& s) { return s.dead; });
}

// ---- delayed and named calls ---------------------------------------------------------------

void World::invoke(Component* target, std::string_view handler, float delay, float rate) {
  // Looked up now, not when due, so a wrong name is reported at the call that made it.
  const HandlerInfo* h = target->type_->findHandler(handler);
  if (!h) {
    log::warning("delayed call '{}' on '{}': {} has no such handler", handler, target->gameObject_->name,
                 target->type_->name);
    return;
  }
  // A rate of 0 means a single call. Negative delays and rates count as 0.
  invocations_.push_back({target, h, clock_.time + std::max(0.0f, delay), std::max(0.0f, rate)});
}

// An empty name cancels every call on the target. Entries are blanked, not erased, because a
// handler may cancel while runInvocations() is walking the list.
void World::cancelInvoke(const Component* target, std::string_view handler) {
  for (Invocation& inv : invocations_)
    if (inv.handler && inv.target.id() == target->id() && (handler.empty() || inv.handler->name == handler))
      inv.handler = nullptr;
}

bool World::isInvoking(const Component* target, std::string_view handler) const {
  for (const Invocation& inv : invocations_)
    if (inv.handler && inv.target.id() == target->id() && (handler.empty() || inv.handler->name == handler))
      return true;
  return false;
}

void World::runInvocations() {
  // Fixed before the loop, so calls added by a handler wait for the next frame even with no delay.
  const size_t count = invocations_.size();
  for (size_t i = 0; i < count; ++i) {
    Invocation& inv = invocations_[i];
    if (!inv.handler) continue;
    Component* c = inv.target.get();
    if (!c) {
      inv.handler = nullptr;
      continue;
    }
    if (clock_.time + kTimeSlack < inv.due) continue;
    // Copied out, and the entry updated before the call, because the handler may add calls and so
    // move the list under `inv`.
    const HandlerInfo* h = inv.handler;
    // The next time is counted from the due time, not from now: due at 1.0 with a rate of 0.5 and
    // called at 1.02, it is next due at 1.5. One call at most is made per frame, so after a long
    // frame the missed ones follow in later frames.
    if (inv.rate > 0)
      inv.due += inv.rate;
    else
      inv.handler = nullptr;
    h->call(*c, {});
  }
  std::erase_if(invocations_, [](const Invocation& inv) { return inv.handler == nullptr; });
}

void World::callHandler(GameObject* object, std::string_view handler, const Value& arg) {
  // The size is read every turn, since a handler may add components to the object.
  for (size_t i = 0; i < object->components_.size(); ++i) callHandler(object->components_[i].get(), handler, arg);
}

bool World::callHandler(Component* component, std::string_view handler, const Value& arg) {
  const HandlerInfo* h = component->type_->findHandler(handler);
  if (!h) return false;
  h->call(*component, arg);
  return true;
}

// ---- the clock as game code reads it -------------------------------------------------------

float Time::deltaTime() {
  // Inside a fixed step the fixed step length is returned, so the same code works from update and
  // fixedUpdate. This and the other clock functions below need a live world; virtualFrameSeconds()
  // alone copes without one.
  const Clock& k = gCurrent->clock();
  return k.inFixedStep ? k.fixedDeltaTime : k.deltaTime;
}
float Time::unscaledDeltaTime() { return gCurrent->clock().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return gCurrent->clock().fixedDeltaTime; }
// The lower bound keeps the step above zero, so the loop in frame() runs and its number of steps
// stays bounded.
void Time::setFixedDeltaTime(float dt) { gCurrent->clock().fixedDeltaTime = std::max(1e-4f, dt); }
float Time::timeScale() { return gCurrent->clock().timeScale; }
// Negative scales become 0, which pauses scaled time but cannot turn it back.
void Time::setTimeScale(float s) { gCurrent->clock().timeScale = std::max(0.0f, s); }
float Time::maximumDeltaTime() { return gCurrent->clock().maximumDeltaTime; }
void Time::setMaximumDeltaTime(float dt) { gCurrent->clock().maximumDeltaTime = dt; }
float Time::time() {
  const Clock& k = gCurrent->clock();
  return static_cast<float>(k.inFixedStep ? k.fixedTime : k.time);
}
float Time::unscaledTime() { return static_cast<float>(gCurrent->clock().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(gCurrent->clock().realtime); }
int Time::frameCount() { return static_cast<int>(gCurrent->clock().frameCount); }
int Time::targetFrameRate() { return gCurrent->clock().targetFrameRate; }
void Time::setTargetFrameRate(int fps) { gCurrent->clock().targetFrameRate = fps; }
double Time::virtualFrameSeconds() {
  // A target of 50 gives 0.02 seconds. With no world, or a target of 0 or less, the answer is a
  // sixtieth.
  const int fps = gCurrent ? gCurrent->clock().targetFrameRate : -1;
  return fps > 0 ? 1.0 / fps : 1.0 / 60.0;
}

}  // namespace pitch
