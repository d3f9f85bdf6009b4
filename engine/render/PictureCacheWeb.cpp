/*
 * Gives an empty folder, with which load and store return at once.
 */
#include "engine/render/PictureCache.h"

namespace pitch::pictures {

std::string defaultFolder() { return {}; }

}  // namespace pitch::pictures
