#include "engine/services/HapticsPlatform.h"

namespace pitch::haptics_platform {

// A desktop has nothing in the player's hands to buzz.
void vibrate(const int*, int) {}

}  // namespace pitch::haptics_platform
