#pragma once
// The art module's texture generators, one registration per file; registerArt calls them all.

namespace art {

void addFlags();         // flag, crest
void addPictures();      // shield, kit, grass, ball, ballicon, cricket, crowd, boards, net, stumps,
                         // outfield, shirt, hoarding
void addControls();      // ring, knob, button, icon, panel, looks
void addMenuArt();       // menubutton, menupanel, symbol, backdrop, glow
void addFigureSheets();  // figures

}  // namespace art
