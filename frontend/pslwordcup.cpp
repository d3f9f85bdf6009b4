/*
 * Eight button handlers step four picture lists, each tied to its own image, and all of them move
 * the same index. Every handler is one call to stepPicture that differs only in direction, list
 * and image. A press on one list therefore continues from the position left by another, so the
 * lists are best kept the same length.
 */
#include "frontend/pslwordcup.h"

#include "engine/core/Registry.h"
#include "engine/render/TextureGen.h"
#include "engine/ui/Image.h"
#include "frontend/PictureSteps.h"

namespace frontend {

// The strings, including WorldCup1Previois and pslpicuture2, are the names content refers to, so
// they must not change without it.
void pslwordcup::reflect([[maybe_unused]] pitch::TypeBuilder<pslwordcup>& t) {
  t.field("pic1", &pslwordcup::pic1);
  t.field("pic2", &pslwordcup::pic2);
  t.field("pslpic1", &pslwordcup::pslpic1);
  t.field("pslpic2", &pslwordcup::pslpic2);
  t.field("picture1", &pslwordcup::picture1);
  t.field("picture2", &pslwordcup::picture2);
  t.field("pslpicture1", &pslwordcup::pslpicture1);
  t.field("pslpicuture2", &pslwordcup::pslpicuture2);
  t.field("index", &pslwordcup::index);
  t.handler("WorldCupNext", &pslwordcup::WorldCupNext);
  t.handler("WorldCupPrevious", &pslwordcup::WorldCupPrevious);
  t.handler("WorldCup1Next", &pslwordcup::WorldCup1Next);
  t.handler("WorldCup1Previois", &pslwordcup::WorldCup1Previois);
  t.handler("PslNext", &pslwordcup::PslNext);
  t.handler("PslPrevious", &pslwordcup::PslPrevious);
  t.handler("PslNext1", &pslwordcup::PslNext1);
  t.handler("PslPrevious1", &pslwordcup::PslPrevious1);
}

void pslwordcup::WorldCupNext() { stepPicture(index, +1, picture1, pic1); }
void pslwordcup::WorldCupPrevious() { stepPicture(index, -1, picture1, pic1); }
void pslwordcup::WorldCup1Next() { stepPicture(index, +1, picture2, pic2); }
void pslwordcup::WorldCup1Previois() { stepPicture(index, -1, picture2, pic2); }
// The trailing 1 on PslNext1 and PslPrevious1 selects the second league pair, not the first.
void pslwordcup::PslNext() { stepPicture(index, +1, pslpicture1, pslpic1); }
void pslwordcup::PslPrevious() { stepPicture(index, -1, pslpicture1, pslpic1); }
void pslwordcup::PslNext1() { stepPicture(index, +1, pslpicuture2, pslpic2); }
void pslwordcup::PslPrevious1() { stepPicture(index, -1, pslpicuture2, pslpic2); }

}  // namespace frontend
