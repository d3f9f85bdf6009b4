#pragma once
// An event a kit component raises (a relay's touch events, a button's down and up): the handlers
// content binds to it, written like a button's click list, and the callbacks code adds, called in
// that order.
//
//   "onDown": ["@Cricket:GameManager1.SwingLeft"]
//
// A callback may add or remove callbacks while the event is being raised: one removed is not
// called again, one added is first called the next time. Raising allocates nothing.

#include <functional>
#include <vector>

#include "engine/ui/Binding.h"

namespace kit {

// What content binds to an event: handler calls, run in order.
struct EventBindings {
  std::vector<pitch::ui::Binding> list;
  void invoke() const;
  size_t size() const { return list.size(); }
};

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  // Bound in content; each runs its handler (with its own argument, if it has one).
  EventBindings bindings;

  // Adds a callback; the token removes it.
  int add(Callback callback) {
    const int token = next_++;
    (raising_ > 0 ? pending_ : callbacks_).push_back({token, std::move(callback)});
    return token;
  }
  void remove(int token) {
    for (auto* list : {&callbacks_, &pending_})
      for (Entry& e : *list)
        if (e.token == token) {
          e.token = 0;
          dirty_ = true;
        }
    if (raising_ == 0) compact();
  }
  void clear() {
    for (Entry& e : callbacks_) e.token = 0;
    pending_.clear();
    dirty_ = true;
    if (raising_ == 0) compact();
  }
  // Callbacks added from code, not counting removed ones.
  size_t callbackCount() const {
    size_t n = 0;
    for (const Entry& e : callbacks_) n += e.token != 0;
    for (const Entry& e : pending_) n += e.token != 0;
    return n;
  }

  void raise(Args... args) {
    bindings.invoke();
    ++raising_;
    for (size_t i = 0; i < callbacks_.size(); ++i)
      if (callbacks_[i].token != 0 && callbacks_[i].fn) callbacks_[i].fn(args...);
    if (--raising_ == 0) {
      for (Entry& e : pending_) callbacks_.push_back(std::move(e));
      pending_.clear();
      compact();
    }
  }

 private:
  struct Entry {
    int token;
    Callback fn;
  };
  void compact() {
    if (!dirty_) return;
    std::erase_if(callbacks_, [](const Entry& e) { return e.token == 0; });
    dirty_ = false;
  }
  std::vector<Entry> callbacks_, pending_;
  int next_ = 1;
  int raising_ = 0;
  bool dirty_ = false;
};

}  // namespace kit

namespace pitch {
// The content form of an event is its binding list.
template <>
struct FieldTraits<kit::EventBindings> {
  static void read(kit::EventBindings& out, const json& j, LoadContext& ctx);
  static json write(const kit::EventBindings& v);
  static void copy(const kit::EventBindings& src, kit::EventBindings& dst, const RefRemap& remap);
};

template <class... Args>
struct FieldTraits<kit::Event<Args...>> {
  static void read(kit::Event<Args...>& out, const json& j, LoadContext& ctx) {
    FieldTraits<kit::EventBindings>::read(out.bindings, j, ctx);
  }
  template <class J = json>
  static J write(const kit::Event<Args...>& v) {
    return FieldTraits<kit::EventBindings>::write(v.bindings);
  }
  // A copy keeps the content's bindings (pointed at the copied objects); code subscribes anew.
  static void copy(const kit::Event<Args...>& src, kit::Event<Args...>& dst, const RefRemap& remap) {
    FieldTraits<kit::EventBindings>::copy(src.bindings, dst.bindings, remap);
  }
};
}  // namespace pitch
