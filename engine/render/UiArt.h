#pragma once
// Pictures for menus, generated like every other texture (TextureGen.h lists the descriptions):
//
//   menubutton:<colour>:<w>x<h>[:<r>]    a raised button face of that size in pixels: rounded
//                                        corners (radius in pixels, half the height by default
//                                        for a pill), a light top edge and a darker lip below
//   menupanel:<colour>:<w>x<h>[:<r>]     a flat card with rounded corners and a thin light rim;
//                                        colours with alpha give a glass card
//   symbol:<name>[:<colour>]             a white (or coloured) symbol on clear: play, football,
//                                        cricket, target, gloves, trophy, cart, coin, gear,
//                                        back, close, home, star, info, globe, tv, lock, levels,
//                                        grid, pause, arrow_left, arrow_right, check, shield,
//                                        whistle, music, person
//   crest:<country>                      a team shield: the country's flag inside a gold rim
//   backdrop:stadium                     a floodlit stadium at night seen from the stands, for
//                                        full-screen menu backgrounds
//   glow[:<colour>]                      a soft round light, bright in the middle
//
// Only TextureGen calls these; null means "not a description of these kinds".

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"

namespace pitch::textures {

// A stable hash, so that generated "random" detail never draws from the game's seeded generator.
inline uint32_t hash32(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

std::unique_ptr<Image> buildUiArt(std::string_view kind, const std::vector<std::string_view>& parts);

}  // namespace pitch::textures
