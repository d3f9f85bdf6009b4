#pragma once

namespace pitch {
class Registry;
}

// Every module of the game, engine first: the one list of what the program is made of. The
// program, the game tests and the benchmarks call it once before anything else.
void registerModules(pitch::Registry& registry);
