/*
 * Steps a single picture list for two images with one shared index. Each handler passes the same
 * list and index to stepPicture and differs only in direction and in the image it updates.
 * Stepping one image therefore moves the starting point for the other.
 */
#include "frontend/sliderscript.h"

#include "engine/core/Registry.h"
#include "engine/render/TextureGen.h"
#include "engine/ui/Image.h"
#include "frontend/PictureSteps.h"

namespace frontend {

void sliderscript::reflect([[maybe_unused]] pitch::TypeBuilder<sliderscript>& t) {
  t.field("firstone", &sliderscript::firstone);
  t.field("secondone", &sliderscript::secondone);
  t.field("ImageList", &sliderscript::ImageList);
  t.field("index", &sliderscript::index);
  t.handler("NextImage", &sliderscript::NextImage);
  t.handler("PreviousImage", &sliderscript::PreviousImage);
  t.handler("NextImage1", &sliderscript::NextImage1);
  t.handler("PreviousImage1", &sliderscript::PreviousImage1);
}

void sliderscript::NextImage() { stepPicture(index, +1, ImageList, firstone); }
void sliderscript::PreviousImage() { stepPicture(index, -1, ImageList, firstone); }
// The image not passed keeps its old picture, so the two can show different entries.
void sliderscript::NextImage1() { stepPicture(index, +1, ImageList, secondone); }
void sliderscript::PreviousImage1() { stepPicture(index, -1, ImageList, secondone); }

}  // namespace frontend
