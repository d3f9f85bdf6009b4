/*
 * Adds the figure component to the caller's registry, then runs the art groups' add functions,
 * which are not handed it.
 */
#include "art/RegisterTypes.h"

#include "art/FigureBuilder.h"
#include "art/Generators.h"
#include "engine/core/Registry.h"

namespace art {

void registerArt(pitch::Registry& r) {
  r.add<FigureBuilder>("FigureBuilder");
  addFlags();
  addPictures();
  addControls();
  addMenuArt();
  addFigureSheets();
}

}  // namespace art
