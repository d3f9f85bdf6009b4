#include <emscripten.h>

#include "engine/services/HapticsPlatform.h"

namespace pitch::haptics_platform {

// Where the browser offers it: phones' browsers do, desktop ones mostly do not, and a page that
// has not been touched yet may be refused, quietly.
void vibrate(const int* pattern, int count) {
  EM_ASM(
      {
        if (!navigator.vibrate) return;
        const pattern = [];
        for (let i = 0; i < $1; ++i) pattern.push(HEAP32[($0 >> 2) + i]);
        try {
          navigator.vibrate(pattern);
        } catch (e) {
        }
      },
      pattern, count);
}

}  // namespace pitch::haptics_platform
