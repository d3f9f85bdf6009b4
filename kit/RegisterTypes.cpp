#include "kit/RegisterTypes.h"

#include "engine/core/Registry.h"
#include "kit/AnimatedSprite.h"
#include "kit/AnimatedSpriteMessageComponent.h"
#include "kit/AnimatedTiledSprite.h"
#include "kit/CupPath.h"
#include "kit/FollowCamera.h"
#include "kit/LoadScene.h"
#include "kit/MenuManager.h"
#include "kit/PinchZoom.h"
#include "kit/Quarnel.h"
#include "kit/QuarnelBehaviour.h"
#include "kit/ShadowTextMesh.h"
#include "kit/Shootout.h"
#include "kit/SpriteSheet.h"
#include "kit/my_camera_follow.h"

namespace kit {

void registerKit(pitch::Registry& r) {
  r.add<AnimatedSprite>("AnimatedSprite");
  r.add<AnimatedSpriteMessageComponent>("AnimatedSpriteMessageComponent");
  r.add<AnimatedTiledSprite>("AnimatedTiledSprite");
  r.add<Quarnel>("Quarnel");
  r.add<QuarnelBehaviour>("QuarnelBehaviour");
  r.add<ShadowTextMesh>("ShadowTextMesh");
  r.add<SpriteSheet>("SpriteSheet");
  r.add<LoadScene>("LoadScene");
  r.add<PinchZoom>("PinchZoom");
  r.add<my_camera_follow>("my_camera_follow");
  r.addReset(&my_camera_follow::reset);
  r.add<MenuManager>("MenuManager");
  r.addReset(&CupPath::reset);
  r.addReset(&FollowCamera::reset);
  r.addReset(&Shootout::reset);
  r.addReset(&Quarnel::reset);
}

}  // namespace kit
