#pragma once
// Depth-first search of a figure's bones: the node itself first, then its children in order.

#include <string_view>

#include "engine/core/Transform.h"

namespace football {

pitch::Transform* SearchHierarchyForBone(pitch::Transform* current, std::string_view name);

}  // namespace football
