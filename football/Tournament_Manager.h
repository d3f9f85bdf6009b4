#pragma once
// The football mode screen: friendly or cup, and the age question asked once. `Tournament` is the
// cup flag, class-wide for the life of the process: the kit's cup path flag, read by the match's
// final whistle.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "kit/CupPath.h"

namespace football {

class Tournament_Manager : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<Tournament_Manager>& t);
  pitch::Ref<pitch::GameObject> Confirmation_Panel;
  pitch::Ref<pitch::GameObject> loading;
  static inline bool& Tournament = kit::CupPath::cup;

  void start() override;
  void tournament() { Tournament = true; }
  void simpleGame() { Tournament = false; }
  void COnnfirm_Age();
};

}  // namespace football
