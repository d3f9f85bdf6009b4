#pragma once
// The art module's texture generators, one registration per file; registerArt calls them all.

#include "engine/render/Font.h"

namespace art {

// The face the game's pictures letter their labels, numbers and names in: the bold cut of the
// interface's own font, so a picture's text and a label beside it are one family.
inline pitch::FontPtr labelFont() { return pitch::Font::get("DejaVuSans-Bold"); }

void addFlags();         // flag, crest
void addPictures();      // shield, kit, grass, ball, ballicon, cricket, crowd, boards, net, stumps,
                         // outfield, shirt, hoarding
void addControls();      // ring, knob, button, icon, panel, looks
void addMenuArt();       // menubutton, menupanel, symbol, backdrop, glow
void addFigureSheets();  // figures

}  // namespace art
