#pragma once
// Internal to the services module: how an address that passed the checks is shown, on a desktop
// (LinksDesktop.cpp) and in a web page (LinksWeb.cpp).

#ifndef PITCH_INTERNAL_SERVICES
#error "engine/services/LinksPlatform.h is internal to the services module"
#endif

#include <string>

namespace pitch::links_platform {

// Whether there is a browser to show a page in at all.
bool browserAvailable();
// Starts showing `url`; the game never waits for it.
void startBrowser(const std::string& url);

}  // namespace pitch::links_platform
