#include "engine/app/App.h"

int main(int argc, char** argv) { return pitch::runApp(argc, argv); }
