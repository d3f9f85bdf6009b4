/*
 * Steps four picture lists, each paired with its own image, through one shared index. The button
 * handlers pass +1 or -1 to one of four step methods, which hand the index, the list and the image
 * to stepPicture. Because they share the index, a step on one list starts from where the last step
 * on another left it.
 */
#include "frontend/newsliderscript.h"

#include "engine/core/Registry.h"
#include "engine/render/TextureGen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "frontend/PictureSteps.h"

namespace frontend {

// The handler strings are the names content binds to, so the spellings WordCupLowerNext and
// WordlCupLowerRight have to stay even if the methods are renamed.
void newsliderscript::reflect([[maybe_unused]] pitch::TypeBuilder<newsliderscript>& t) {
  t.field("UpperImage", &newsliderscript::UpperImage);
  t.field("LowerImage", &newsliderscript::LowerImage);
  t.field("WorldCupUpperImage", &newsliderscript::WorldCupUpperImage);
  t.field("WorldCupLowerImage", &newsliderscript::WorldCupLowerImage);
  t.field("UpperImagetypeimage", &newsliderscript::UpperImagetypeimage);
  t.field("LowerImagetypeimage", &newsliderscript::LowerImagetypeimage);
  t.field("WorldCupUpperImagetypeimage", &newsliderscript::WorldCupUpperImagetypeimage);
  t.field("WorldCupLowerImagetypeimage", &newsliderscript::WorldCupLowerImagetypeimage);
  t.field("index", &newsliderscript::index);
  t.handler("UpperRight", &newsliderscript::UpperRight);
  t.handler("UpperLeft", &newsliderscript::UpperLeft);
  t.handler("LowerNext", &newsliderscript::LowerNext);
  t.handler("LowerRight", &newsliderscript::LowerRight);
  t.handler("WorldCupUpperRight", &newsliderscript::WorldCupUpperRight);
  t.handler("WorldCupUpperLeft", &newsliderscript::WorldCupUpperLeft);
  t.handler("WordCupLowerNext", &newsliderscript::WordCupLowerNext);
  t.handler("WordlCupLowerRight", &newsliderscript::WordlCupLowerRight);
  t.handler("shifttostadium", &newsliderscript::shifttostadium);
}

void newsliderscript::stepUpper(int delta) { stepPicture(index, delta, UpperImage, UpperImagetypeimage); }
// LowerRight arrives here with -1, although UpperRight passes +1 to its list.
void newsliderscript::stepLower(int delta) { stepPicture(index, delta, LowerImage, LowerImagetypeimage); }
void newsliderscript::stepCupUpper(int delta) {
  stepPicture(index, delta, WorldCupUpperImage, WorldCupUpperImagetypeimage);
}
void newsliderscript::stepCupLower(int delta) {
  stepPicture(index, delta, WorldCupLowerImage, WorldCupLowerImagetypeimage);
}

// Scene 1 is the number scripptttt.cpp names kMenuScene; keep the two in step.
void newsliderscript::shifttostadium() { pitch::SceneManager::loadScene(1); }

}  // namespace frontend
