/*
 * Ties the front-end component classes to the text names they go by in the engine's registry.
 * registerFrontend is one flat run of add calls on the registry it is handed and keeps no state of
 * its own. A new component needs both its header among the includes and an add call in the run,
 * because the template argument has to be a declared class.
 */
#include "frontend/RegisterTypes.h"

#include "engine/core/Registry.h"
#include "frontend/AgeSetting.h"
#include "frontend/Animation_player.h"
#include "frontend/BallSkin.h"
#include "frontend/Ball_selection.h"
#include "frontend/COMMMMM.h"
#include "frontend/ChampionsTable.h"
#include "frontend/ChangeTexture.h"
#include "frontend/Color_Changing.h"
#include "frontend/CupModeOnly.h"
#include "frontend/DifficultySetting.h"
#include "frontend/EnableOther_Object.h"
#include "frontend/Enable_2ndcam.h"
#include "frontend/FaceCamera.h"
#include "frontend/FogController.h"
#include "frontend/GameManager.h"
#include "frontend/GiveReward.h"
#include "frontend/HandednessSwitch.h"
#include "frontend/Image_Capture.h"
#include "frontend/LanguageButton.h"
#include "frontend/LevelLock.h"
#include "frontend/LevelSelection.h"
#include "frontend/Light_creator.h"
#include "frontend/LoadingSpinner.h"
#include "frontend/MENULOADADS.h"
#include "frontend/MenuFeel.h"
#include "frontend/MenuPanel.h"
#include "frontend/MeshScroll.h"
#include "frontend/ObjectRotation.h"
#include "frontend/PauseScript.h"
#include "frontend/Random_Weather_COnditions.h"
#include "frontend/Reload.h"
#include "frontend/Scroll.h"
#include "frontend/SetSizeResolution.h"
#include "frontend/SettingLabel.h"
#include "frontend/Shop.h"
#include "frontend/ShopNotice.h"
#include "frontend/TeamProfile.h"
#include "frontend/TypeWriterEffect.h"
#include "frontend/UVScroll.h"
#include "frontend/WalkOut.h"
#include "frontend/adssss.h"
#include "frontend/anthem.h"
#include "frontend/blink.h"
#include "frontend/blink1.h"
#include "frontend/border_Movement.h"
#include "frontend/buttonmanager1.h"
#include "frontend/cameramovement.h"
#include "frontend/cameramovement1.h"
#include "frontend/instruction.h"
#include "frontend/loadingads.h"
#include "frontend/mainmenuads.h"
#include "frontend/mainmenuscript.h"
#include "frontend/matchsetting.h"
#include "frontend/newsliderscript.h"
#include "frontend/playareaads.h"
#include "frontend/pslwordcup.h"
#include "frontend/scripptttt.h"
#include "frontend/sliderscript.h"
#include "frontend/stiumscript.h"
#include "frontend/um_InitializeAds.h"

namespace frontend {

// The strings repeat their class names letter for letter, odd spelling and case included. Nothing
// ties the two together, though: a wrong class name fails to build, while a mistyped string builds
// and registers the type under the wrong name. Renaming a class likewise leaves its string as it
// was, and whatever looks the type up by text keeps needing the old one.
void registerFrontend(pitch::Registry& r) {
  // Presentation pieces that make menus and stadiums look alive.
  r.add<Animation_player>("Animation_player");
  r.add<Color_Changing>("Color_Changing");
  r.add<EnableOther_Object>("EnableOther_Object");
  r.add<HandednessSwitch>("HandednessSwitch");
  r.add<FogController>("FogController");
  r.add<GameManager>("GameManager");
  r.add<Image_Capture>("Image_Capture");
  r.add<Light_creator>("Light_creator");
  // MeshScroll declares no reflect of its own, unlike Light_creator before it; its period is a
  // compile-time constant, not a field a scene could set.
  r.add<MeshScroll>("MeshScroll");
  r.add<Random_Weather_COnditions>("Random_Weather_COnditions");
  r.add<Scroll>("Scroll");
  r.add<TypeWriterEffect>("TypeWriterEffect");
  r.add<UVScroll>("UVScroll");
  // blink and blink1, like cameramovement and cameramovement1 further on, are separate classes
  // with separate headers. The digit is part of the name, so swapping the strings would still
  // build but give each name the other class.
  r.add<blink>("blink");
  r.add<blink1>("blink1");
  r.add<border_Movement>("border_Movement");
  r.add<cameramovement>("cameramovement");
  r.add<cameramovement1>("cameramovement1");
  r.add<PauseScript>("PauseScript");
  // Declared in PauseScript.h beside PauseScript, so it has no include of its own but still needs
  // its own add call.
  r.add<Pauser>("Pauser");
  r.add<AgeSetting>("AgeSetting");
  r.add<COMMMMM>("COMMMMM");
  r.add<WalkOut>("WalkOut");
  r.add<SettingLabel>("SettingLabel");
  r.add<LanguageButton>("LanguageButton");
  r.add<CupModeOnly>("CupModeOnly");
  r.add<DifficultySetting>("DifficultySetting");
  r.add<Enable_2ndcam>("Enable_2ndcam");
  r.add<LoadingSpinner>("LoadingSpinner");
  r.add<MENULOADADS>("MENULOADADS");
  r.add<MenuFeel>("MenuFeel");
  r.add<MenuPanel>("MenuPanel");
  r.add<Reload>("Reload");
  r.add<SetSizeResolution>("SetSizeResolution");
  r.add<adssss>("adssss");
  r.add<anthem>("anthem");
  r.add<buttonmanager1>("buttonmanager1");
  r.add<instruction>("instruction");
  // This names a component type. PauseScript uses the same text to find an object in the world,
  // which is a separate lookup, so changing one string does not change the other.
  r.add<loadingads>("loadingads");
  r.add<mainmenuads>("mainmenuads");
  r.add<mainmenuscript>("mainmenuscript");
  r.add<matchsetting>("matchsetting");
  r.add<newsliderscript>("newsliderscript");
  r.add<playareaads>("playareaads");
  r.add<pslwordcup>("pslwordcup");
  r.add<scripptttt>("scripptttt");
  r.add<sliderscript>("sliderscript");
  r.add<stiumscript>("stiumscript");
  r.add<um_InitializeAds>("um_InitializeAds");
  r.add<Shop>("Shop");
  // Shop works with this type through its `NotEnough` reference, and with Ball_selection through
  // getComponent on its select button.
  r.add<ShopNotice>("ShopNotice");
  r.add<FaceCamera>("FaceCamera");
  r.add<TeamProfile>("TeamProfile");
  r.add<ChampionsTable>("ChampionsTable");
  r.add<Ball_selection>("Ball_selection");
  r.add<ObjectRotation>("ObjectRotation");
  r.add<GiveReward>("GiveReward");
  r.add<ChangeTexture>("ChangeTexture");
  r.add<LevelSelection>("LevelSelection");
  r.add<LevelLock>("LevelLock");
  r.add<BallSkin>("BallSkin");
}

}  // namespace frontend
