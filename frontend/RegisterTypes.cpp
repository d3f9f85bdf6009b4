#include "frontend/RegisterTypes.h"

#include "engine/core/Registry.h"
#include "frontend/AgeSetting.h"
#include "frontend/COMMMMM.h"
#include "frontend/CupModeOnly.h"
#include "frontend/DifficultySetting.h"
#include "frontend/Enable_2ndcam.h"
#include "frontend/LoadingSpinner.h"
#include "frontend/MENULOADADS.h"
#include "frontend/MenuFeel.h"
#include "frontend/MenuPanel.h"
#include "frontend/PauseScript.h"
#include "frontend/Reload.h"
#include "frontend/SetSizeResolution.h"
#include "frontend/SettingLabel.h"
#include "frontend/WalkOut.h"
#include "frontend/adssss.h"
#include "frontend/anthem.h"
#include "frontend/buttonmanager1.h"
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

void registerFrontend(pitch::Registry& r) {
  r.add<PauseScript>("PauseScript");
  r.add<Pauser>("Pauser");
  r.add<AgeSetting>("AgeSetting");
  r.add<COMMMMM>("COMMMMM");
  r.add<WalkOut>("WalkOut");
  r.add<SettingLabel>("SettingLabel");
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
}

}  // namespace frontend
