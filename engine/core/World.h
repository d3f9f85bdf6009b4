#pragma once
// The running game: every scene object, the clock, the frame loop, routines, delayed calls and
// the servers (physics, animation, audio, render, scene manager) plugged in as systems.
//
// One frame, in this order:
//   systems' beginFrame (input poll, interface clicks)
//   the frame's time: min(real frame time, largest frame time) x the time scale as it stands now
//   fixed steps: fixed-step handlers, then each system's fixedStep (physics step, contacts)
//   start handlers of components not yet started
//   per-frame handlers
//   resumed routines, then due delayed calls
//   systems' animate (clip events fire here)
//   after-frame handlers
//   systems' draw
//   end of frame: end-of-frame routines, destruction of what was marked, systems' endFrame
//   (where a requested scene load is applied)
// Within a phase components run in scene order: depth-first over the roots, file order, then in
// creation order.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/StateSlots.h"
#include "engine/core/Time.h"

namespace pitch {

// A server plugged into the frame loop. It leaves its world when destroyed, and the world lets
// go of it when the world goes first, so either may outlive the other.
class System {
 public:
  System() = default;
  System(const System&) = delete;
  System& operator=(const System&) = delete;
  virtual ~System();
  World* attachedWorld() const { return attached_; }
  virtual void beginFrame(World&) {}
  virtual void fixedStep(World&, float /*dt*/) {}
  virtual void animate(World&, float /*dt*/) {}
  virtual void draw(World&) {}
  virtual void endFrame(World&) {}
  // Lower runs first within a phase.
  virtual int order() const { return 0; }

 private:
  friend class World;
  World* attached_ = nullptr;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world game code talks to. The newest live World is current.
  static World* current();
  static World& get() { return *current(); }

  // ---- objects
  // Creates an active root object (or a child of `parent`); it joins the scene at once.
  GameObject* createObject(std::string name = "GameObject", Transform* parent = nullptr);
  // Copies an object tree with all registered field values; references inside the tree point
  // at the copies. The copy is a root unless a parent is given.
  GameObject* instantiate(const GameObject* original, Transform* parent = nullptr);
  GameObject* instantiate(const GameObject* original, Vec3 position, Quat rotation, Transform* parent = nullptr);
  void destroy(GameObject* object, float delay = 0);
  void destroy(Component* component);
  void keepAcrossLoads(GameObject* object);

  // Only active objects are found: an inactive one, or one under an inactive parent, is skipped
  // even when its name matches. A name with '/' is a path from a root.
  GameObject* find(std::string_view nameOrPath) const;
  GameObject* findWithTag(std::string_view tag) const;
  void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  template <class T>
  T* findObjectOfType() const {
    for (GameObject* r : roots_)
      if (T* t = r->getComponentInChildren<T>()) return t;
    return nullptr;
  }
  template <class T>
  void findObjectsOfType(std::vector<T*>& out) const {
    for (GameObject* r : roots_) r->getComponentsInChildren<T>(out);
  }
  const std::vector<GameObject*>& roots() const { return roots_; }
  size_t objectCount() const { return objects_.size(); }

  // ---- staging, for loaders: objects built but not yet woken
  GameObject* createStaged(std::string name, Transform* parent);
  void adoptStaged(const std::vector<GameObject*>& roots);
  void discardStaged(const std::vector<GameObject*>& roots);
  // Frees every staged tree not yet adopted (what a failed build left behind).
  void discardUnadoptedStaged();
  // Destroys, at once, every object not kept across loads (used between scenes).
  void destroySceneObjects();

  // ---- time and loop
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  // Runs one frame that took `realSeconds` of wall or virtual time.
  void frame(double realSeconds);
  uint64_t frameIndex() const { return clock_.frameCount; }

  // Runs the start handlers now due; a frame does this itself, a loader may do it ahead of the
  // first frame so that the first timed frame is a steady one.
  void runPendingStarts() { runStarts(); }

  void addSystem(System* system);
  void removeSystem(System* system);
  // In phase order; lets a server find every system with a role (the renderer's overlays).
  const std::vector<System*>& systems() const { return systems_; }
  template <class T>
  T* system() const {
    for (System* s : systems_)
      if (auto* t = dynamic_cast<T*>(s)) return t;
    return nullptr;
  }

  // ---- routines
  RoutineHandle startRoutine(Routine routine, Component* owner);
  // On the persistent runner: survives scene loads.
  RoutineHandle startPersistentRoutine(Routine routine);
  void stopRoutine(RoutineHandle handle);
  void stopRoutinesOf(const Component* owner);
  bool isRoutineRunning(uint64_t id) const;
  RoutineHandle lastStartedRoutine() const { return lastStarted_; }
  size_t routineCount() const;
  Component* persistentRunner();

  // ---- delayed calls
  void invoke(Component* target, std::string_view handler, float delay, float rate);
  void cancelInvoke(const Component* target, std::string_view handler);  // empty: all
  bool isInvoking(const Component* target, std::string_view handler) const;

  // ---- named calls
  // Runs the handler of that name on every component of the object that has one.
  static void callHandler(GameObject* object, std::string_view handler, const Value& arg);
  static bool callHandler(Component* component, std::string_view handler, const Value& arg);

  // What a server keeps about this world's own objects (the enabled cameras, lights and
  // renderers), made on first use; it goes with the world, after the world's objects.
  template <class T>
  T& state() const {
    return state_.get<T>();
  }

  // Internal bookkeeping the object model tells the world about.
  void markOrderDirty() {
    orderDirty_ = true;
    ++structureVersion_;
  }
  // Moves on whenever objects or components come, go, move in the hierarchy or change activity,
  // so servers can cache what they find in the scene.
  uint64_t structureVersion() const { return structureVersion_; }
  void onActivated(GameObject* object);
  void onDeactivated(GameObject* object);
  void enableComponent(Component* c);
  void disableComponent(Component* c);
  void awakeComponent(Component* c);
  void removeRoot(GameObject* object);
  void insertRoot(GameObject* object, size_t index = static_cast<size_t>(-1));

 private:
  struct RoutineSlot;
  struct Invocation {
    Ref<Component> target;
    const HandlerInfo* handler;
    double due;
    float rate;
  };

  void rebuildOrder();
  void runStarts();
  void runHook(uint32_t hook);
  void resumeRoutines(bool endOfFrame);
  void runSlot(size_t index);
  void runInvocations();
  void flushDestroyed();
  void destroyNow(GameObject* object);
  void notifyDestroy(GameObject* object);
  GameObject* makeObject(std::string name, Transform* parent, bool staged);
  GameObject* copyTree(const GameObject* src, Transform* parent, RefRemap& remap,
                       std::vector<std::pair<const Component*, Component*>>& pairs);
  void freeObject(GameObject* object);

  mutable StateSlots<World> state_;  // first, so the last to go
  Clock clock_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<System*> systems_;

  bool orderDirty_ = true;
  uint64_t structureVersion_ = 0;
  std::vector<Component*> updateList_, fixedList_, lateList_;
  std::vector<Ref<Component>> pendingStart_, startScratch_;
  std::vector<ObjectId> pendingDestroy_;
  struct DelayedDestroy {
    ObjectId object;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroy_;
  std::vector<Invocation> invocations_;

  std::vector<RoutineSlot> routines_;
  uint64_t nextRoutineId_ = 1;
  Ref<Component> runner_;
  RoutineHandle lastStarted_;
  World* previous_ = nullptr;

  friend struct Routine::ChildAwaiter;
  uint64_t startChildOfRunning(Routine::Handle child);
};

}  // namespace pitch
