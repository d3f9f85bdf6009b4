/*
 * Fills the shared registry before runApp, whose result becomes the exit status.
 */
#include "app/Modules.h"
#include "engine/app/App.h"
#include "engine/core/TypeInfo.h"

int main(int argc, char** argv) {
  registerModules(pitch::registry());
  return pitch::runApp(argc, argv);
}
