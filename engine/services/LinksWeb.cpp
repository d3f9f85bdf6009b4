#include <emscripten.h>

#include "engine/services/LinksPlatform.h"

namespace pitch::links_platform {

bool browserAvailable() { return true; }

// A new tab that cannot reach back into the game's page.
void startBrowser(const std::string& url) {
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, url.c_str());
}

}  // namespace pitch::links_platform
