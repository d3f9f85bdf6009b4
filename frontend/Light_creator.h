#pragma once
// The stadium's lights come on one by one: `kFewest` to `kMost` copies of a light, each at a random one of
// `points`, turned a quarter round, one every 0.5 to 1.5 s.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace frontend {

class Light_creator : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<Light_creator>& t);
  static constexpr int kFewest = 40, kMost = 49;
  int totalLIghts = 0;
  pitch::Ref<pitch::GameObject> lightObject;  // copied
  std::vector<pitch::Ref<pitch::GameObject>> points;
  int placed = 0;

  void start() override;

 private:
  pitch::Routine placeLights();
};

}  // namespace frontend
