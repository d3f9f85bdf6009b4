/*
 * Gives the registry what it needs to know about the kit: component types by name, functions that
 * reset class-wide state, entries describing that state, and one startup function. Everything is
 * handed over as a type, an address or a function, so no reset runs and no language is applied
 * while registerKit itself runs. State that lives in static members spans several of these groups,
 * so a new class may need a line in more than one.
 */
#include "kit/RegisterTypes.h"

#include "engine/core/ClassWide.h"
#include "engine/core/Registry.h"
#include "kit/AnimatedSprite.h"
#include "kit/AnimatedSpriteMessageComponent.h"
#include "kit/AnimatedTiledSprite.h"
#include "kit/ControlButton.h"
#include "kit/CupPath.h"
#include "kit/CustomInput.h"
#include "kit/DeviceHint.h"
#include "kit/FollowCamera.h"
#include "kit/FullScreenButton.h"
#include "kit/LoadScene.h"
#include "kit/MenuManager.h"
#include "kit/MessageRelays.h"
#include "kit/MouseMessageRelay.h"
#include "kit/PinchZoom.h"
#include "kit/PoolMaster.h"
#include "kit/Quarnel.h"
#include "kit/QuarnelBehaviour.h"
#include "kit/QuarnelUIButton.h"
#include "kit/ScreenAnchor.h"
#include "kit/ShadowTextMesh.h"
#include "kit/Shootout.h"
#include "kit/SpriteSheet.h"
#include "kit/TouchProjector.h"
#include "kit/TranslatableTextMesh.h"
#include "kit/Translator.h"
#include "kit/UVQuad.h"
#include "kit/VFX.h"
#include "kit/WhatIsTheMouseHitting.h"
#include "kit/my_camera_follow.h"

namespace kit {

// Each string repeats its class name without the namespace. The two are separate, so renaming a
// class in C++ leaves its registered name as it was until the string is changed too.
void registerKit(pitch::Registry& r) {
  r.add<AnimatedSprite>("AnimatedSprite");
  r.add<AnimatedSpriteMessageComponent>("AnimatedSpriteMessageComponent");
  r.add<AnimatedTiledSprite>("AnimatedTiledSprite");
  r.add<ColliderMessageRelay>("ColliderMessageRelay");
  r.add<ControlButton>("ControlButton");
  r.add<CustomInput>("CustomInput");
  r.add<DestroyAfterTime>("DestroyAfterTime");
  r.add<DeviceHint>("DeviceHint");
  r.add<FullScreenButton>("FullScreenButton");
  r.add<LifecycleMessageRelay>("LifecycleMessageRelay");
  r.add<LoadScene>("LoadScene");
  r.add<MenuManager>("MenuManager");
  r.add<MouseMessageRelay>("MouseMessageRelay");
  r.add<ParticleVFX>("ParticleVFX");
  r.add<PinchZoom>("PinchZoom");
  r.add<Pooler>("Pooler");
  r.add<Quarnel>("Quarnel");
  r.add<QuarnelBehaviour>("QuarnelBehaviour");
  r.add<QuarnelUIButton>("QuarnelUIButton");
  r.add<ScreenAnchor>("ScreenAnchor");
  r.add<ShadowTextMesh>("ShadowTextMesh");
  r.add<SpriteSheet>("SpriteSheet");
  r.add<SuicideOnStart>("SuicideOnStart");
  r.add<TouchProjector>("TouchProjector");
  r.add<TranslatableText>("TranslatableText");
  r.add<TranslatableScreenText>("TranslatableScreenText");
  r.add<TranslatableTextMesh>("TranslatableTextMesh");
  r.add<UVQuad>("UVQuad");
  r.add<VFX>("VFX");
  r.add<WhatIsTheMouseHitting>("WhatIsTheMouseHitting");
  r.add<my_camera_follow>("my_camera_follow");
  // CupPath, FollowCamera, Shootout and Translator have resets although they are not added as
  // component types above.
  r.addReset(&CupPath::reset);
  r.addReset(&FollowCamera::reset);
  r.addReset(&Shootout::reset);
  r.addReset(&Quarnel::reset);
  r.addReset(&my_camera_follow::reset);
  r.addReset(&CustomInput::reset);
  r.addReset(&PoolMaster::reset);
  r.addReset(&Translator::reset);
  addClassWide(r, "CupPath.stageIndex", &CupPath::stageIndex, 4);
  addClassWide(r, "CupPath.cup", &CupPath::cup, true);
  addClassWide(r, "FollowCamera.corner", &FollowCamera::corner, true);
  addClassWide(r, "Shootout.myGoal", &Shootout::myGoal, 3);
  addClassWide(r, "Shootout.aiGoal", &Shootout::aiGoal, 2);
  addClassWide(r, "Shootout.count", &Shootout::count, 5);
  // Both numbers lie outside the bounds PinchZoom holds these members to, 7.5 to 12 and 27 to 34,
  // so they cannot be values that a pinch left behind.
  addClassWide(r, "my_camera_follow.YCamera", &my_camera_follow::YCamera, 3.0f);
  addClassWide(r, "my_camera_follow.xCamera", &my_camera_follow::xCamera, 60.0f);
  // This true is not the starting value: the member begins as false, and PoolMaster::reset sets it
  // back to false.
  addClassWide(r, "PoolMaster.poolingActive", &PoolMaster::poolingActive, true);
  addClassWide(r, "CustomInput.single", &CustomInput::single);
  // This state is reached through a function, so the entry carries two functions in place of a
  // member's address: one puts a key in the map, the other answers whether the map is empty. The
  // two Translator entries follow the same pattern, with English and a callback count of 0 as the
  // answers looked for.
  r.addClassWide({"CustomInput.control", [] { CustomInput::control()["Dirty"] = nullptr; },
                  [] { return CustomInput::control().empty(); }});
  r.addClassWide({"Translator.language", [] { Translator::SetLanguage(pitch::SystemLanguage::Spanish); },
                  [] { return Translator::Language() == static_cast<int>(pitch::SystemLanguage::English); }});
  r.addClassWide({"Translator.onLanguageChanged", [] { Translator::onLanguageChanged().add([] {}); },
                  [] { return Translator::onLanguageChanged().callbackCount() == 0; }});
  // Quarnel adds its own entry because instance_ is private to it.
  Quarnel::registerClassWide(r);
  r.addStartup(&Translator::ApplyPlayerLanguage);
}

}  // namespace kit
