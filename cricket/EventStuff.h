#pragma once
// Shows or hides its own object on a message or a button press.

#include "engine/core/Component.h"

namespace cricket {

class EventStuff : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<EventStuff>& t);
  void EnableObject();
  void DisableObject();
};

}  // namespace cricket
