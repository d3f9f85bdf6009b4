/*
 * Returns the first transform whose object name matches exactly, or null. A node is tested before
 * its children, so among duplicate names the first in depth-first order wins.
 */
#include "football/SearchHierarchyForBone.h"

#include "engine/core/GameObject.h"
#include "football/Player.h"

namespace football {

pitch::Transform* SearchHierarchyForBone(pitch::Transform* current, std::string_view name) {
  if (!current) return nullptr;
  if (current->gameObject()->name == name) return current;
  for (pitch::Transform* child : current->children())
    if (pitch::Transform* found = SearchHierarchyForBone(child, name)) return found;
  return nullptr;
}

pitch::Transform* Player::SearchHierarchyForBone(pitch::Transform* current, std::string_view name) {
  return football::SearchHierarchyForBone(current, name);
}

}  // namespace football
