#pragma once
// Textures generated from short descriptions, so the repository holds no pictures. A
// description is a kind and its arguments separated by ':'; colours are "#rrggbb", "#rrggbbaa"
// or a name (white, black, red, green, blue, yellow, orange, navy, sky, gold, grey, maroon,
// purple, pink, brown, darkgreen, lime, cyan, magenta, silver, clear).
//
//   solid:<colour>                       one colour
//   stripes:<a>:<b>[:<count>[:h]]        vertical bands (horizontal with "h"), 6 by default
//   checker:<a>:<b>[:<count>]            squares, 8 per side by default
//   gradient:<top>:<bottom>              vertical blend (skies, boards)
//   flag:<country>                       France, England, Brazil, Argentina, Italy, EEUU (or
//                                        USA), Germany, Spain, Portugal, Netherlands, Mexico,
//                                        Japan; any other name gets a two-band flag in colours
//                                        drawn from the name
//   shield:<colour>:<letter>             a crest in that colour with a white rim and a letter,
//                                        transparent around it
//   kit:<primary>:<secondary>            a shirt to wrap round a torso: primary body, secondary
//                                        collar, hem and side panels, a 10 on the back
//   grass[:<length>x<width>[:<border>]]  a football pitch: mown stripes and every marking for a
//                                        pitch of that size in metres (105x68 by default; a
//                                        smaller one keeps the markings' proportions), with a
//                                        border of grass round it (3 m by default). The picture
//                                        covers length + 2 border by width + 2 border, length
//                                        along u: a plane scaled to a tenth of that fits it
//   ball[:<panels>:<base>]               a football of twelve dark panels on white
//   ballicon[:<panels>:<base>[:<size>]]  that ball seen from the front as a lit sphere on clear,
//                                        128 pixels square unless told (16 to 1024)
//   cricket                              a cricket square: the pitch strip with creases and
//                                        stumps marks on grass (also "cricket pitch")
//   crowd[:<colour>[:<seed>]]            stands full of spectators on a dark tier colour; the
//                                        seed picks another arrangement of the crowd
//   boards[:<seed>]                      advertising boards: four panels with made-up names
//   ring[:<colour>]                      a bright ring with a soft glow, transparent elsewhere
//   knob[:<colour>]                      a round knob with a darker rim and a light top
//   button:<colour>:<text>               a round button face with a white rim and up to six
//                                        letters or digits
//   icon:<name>[:<colour>]               a round face with a white icon: pause, play, home,
//                                        left, right
//   panel:<colour>                       a card with rounded corners and a light rim
//   looks:<colour>                       a key's two looks side by side for nine slices (border
//                                        up to 20 pixels): up on the left [0, 0, 64, 64],
//                                        pressed on the right [64, 0, 64, 64]
//   net                                  white mesh cords, transparent between
//   blob                                 a soft round shadow, black with alpha falling outward
//   puff                                 a soft white particle
//   stumps[:broken]                      three stumps and bails on clear, 0.36 x 0.9 units at 107
//                                        pixels per unit, ground at the bottom edge; broken:
//                                        knocked over, the bails flying
//   outfield                             a round cricket ground from above, 120 x 120 units,
//                                        the boundary rope at 44 from the centre
//   shirt                                a white shirt shape on clear, for tinting
//   figures:<role>                       a sprite sheet of cricketers (batter, bowler, fielder,
//                                        umpire) with frame cells and a kit layer; see
//                                        FigureSheet.h for the frames
//   hoarding                             a sheet of eight 256 x 32 LED hoarding frames
//   white, black                         the solid colours
//   menubutton, menupanel, symbol, crest, backdrop, glow   menu pictures, described in UiArt.h
//
// A description with a '/' is a resource path instead ("Textures/player_Spain_texture"): the
// text resource there holds the description. An unknown description logs one line and gives a
// magenta texture, so a typo shows on screen and in the log.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/TypeInfo.h"
#include "engine/render/Image.h"

namespace pitch::textures {

// The texture for a description, generated once and shared by every later request.
TexturePtr get(std::string_view description);
// Generates a fresh, unshared texture; null for an unknown description (and no log line).
TexturePtr generate(std::string_view description);
// Parses a colour token as described above.
std::optional<Color> parseColor(std::string_view token);
// Forgets every shared texture (tests start clean).
void clearCache();
// Drops only the textures made from resources (the process reset between tests).
void forgetResourceTextures();

}  // namespace pitch::textures

namespace pitch {

// Content encoding of texture fields: a description string.
template <>
struct FieldTraits<TexturePtr> {
  static void read(TexturePtr& out, const json& j, LoadContext& ctx);
  static json write(const TexturePtr& v);
  static void copy(const TexturePtr& src, TexturePtr& dst, const RefRemap&) { dst = src; }
};

// Sprites: a description (the whole texture, pivot in the middle, 100 pixels per unit) or an
// object { "texture": <description>, "rect": [x, y, w, h] in texture pixels from the bottom-left,
// "pivot": [0.5, 0.5], "pixelsPerUnit": 100, "name": "" }.
template <>
struct FieldTraits<SpritePtr> {
  static void read(SpritePtr& out, const json& j, LoadContext& ctx);
  static json write(const SpritePtr& v);
  static void copy(const SpritePtr& src, SpritePtr& dst, const RefRemap&) { dst = src; }
};

// A sprite over the whole of a texture.
SpritePtr makeSprite(TexturePtr texture, float pixelsPerUnit = 100, Vec2 pivot = {0.5f, 0.5f});

}  // namespace pitch
