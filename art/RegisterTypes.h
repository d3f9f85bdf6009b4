#pragma once

namespace pitch {
class Registry;
}

namespace art {
// Registers the game's art with the engine: the texture generators of every kind of picture the
// game draws (flags, kits, pitches, controls, menu art, cricketers' sheets) and the footballers'
// figure component.
void registerArt(pitch::Registry& registry);
}  // namespace art
