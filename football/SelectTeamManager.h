#pragma once
// One team picker: steps through the seven national teams with two arrow buttons, shows the
// chosen team's shield and kit, and stores the choice under "Local" or "Visit" for the match. In
// the scene "Football_Match" the same component shows the cup stage and makes the stage's team
// the computer side.
//
// `myIndex` is the cup stage index, class-wide and kept for the life of the process; it is the
// kit's cup path stage (one value shared with the match and the shoot-out).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "kit/CupPath.h"

namespace pitch {
class ParticleSystem;
class SpriteRenderer;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace pitch

namespace football {

class SelectTeamManager : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<SelectTeamManager>& t);
  SelectTeamManager();

  pitch::Ref<pitch::ParticleSystem> ps;
  std::string S;
  pitch::Ref<pitch::SpriteRenderer> um_Team;
  pitch::Ref<pitch::ui::Image> escudo;
  pitch::Ref<pitch::ui::Text> Matchname;
  pitch::Ref<pitch::GameObject> Group_Shields, Group_Shields1, SemiFinal_Shields, Final_Shields;
  std::string localOrVisiting_PlayerSetting = "Local";
  pitch::MaterialPtr Shirt, NUm, num1;
  pitch::TexturePtr France, England, Brazil, Argentina, Italy, EEUU, Germany;
  std::vector<std::string> shieldSprites;
  std::vector<pitch::SpritePtr> shields;
  int index = 0;
  static inline int& myIndex = kit::CupPath::stageIndex;
  pitch::Ref<SelectTeamManager> otherManager;

  void start() override;
  void update() override;

  void Up();
  void Down();
  void IndexChanged();
  void checkLEvel();
  void MyDown();
  pitch::Routine newdelay();

 private:
  void step(int delta);
  bool friendlyRule() const;
  void showShield(const pitch::SpritePtr& sprite);
  pitch::TexturePtr kitOf(std::string_view team) const;
  void applyKit(std::string_view team);
  std::string keptKit_;  // the team whose kit the materials wear, so a frame with no change costs nothing
};

}  // namespace football
