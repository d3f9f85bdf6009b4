#pragma once
// Sprite sheets of cricketers drawn from poses (the texture description "figures:<role>"): cartoon figures with dark
// outlines and rounded, softly shaded limbs, in square cells (2.7 units of figure space, the ground 4% above the cell's
// bottom, the figure centred), one frame per cell, row by row from the top-left.
//
// Every sheet comes as two pictures of the same size: the fixed parts (outlines, pads, gloves,
// bats, shoes, the umpire's whole figure) and a kit layer whose red, green and blue say how much
// of the team's primary colour (shirt, trousers), secondary colour (sleeves, helmet, cap) and
// skin colour a pixel takes. A sprite renderer draws the kit layer over the fixed one, so every
// figure that shares a team material changes colour with it.
//
// Roles and their frames (the order content's animations index):
//   batter   0-3 stance (facing the viewer), 4-13 swing to the viewer's right (the bat meets
//            the ball on 9), 14-23 the same swing mirrored, to the left (contact on 19),
//            24-25 out, 26-27 bat raised, 28-29 non-striker seen from behind
//   bowler   seen from behind: 0-1 standing at the mark, 2-11 run-up, 12 bound, 13 gather,
//            14 delivery stride, 15 arm rising, 16 release (the hand empty, high over the head),
//            17-19 follow-through
//   fielder  0-1 ready, 2-5 catch (the ball held up on 4-5), 6-8 pick up and throw,
//            9-10 wicket-keeper crouching, 11-13 wicket-keeper taking the ball
//   umpire   seen from behind: 0-1 standing, 2-3 out, 4-5 six, 6-7 four

#include <string_view>

#include "engine/render/Image.h"

namespace art {

// The sheet of a role named above, with its frame cells and kit layer; null for another name.
pitch::TexturePtr generateFigureSheet(std::string_view role);

}  // namespace art
