#pragma once

namespace pitch {
// Parses the command line and runs the game windowed, or headless on request.
int runApp(int argc, char** argv);
}  // namespace pitch
