#pragma once
// How UI content names turn into pictures. Content writes a texture description or a sprite name;
// the renderer module installs providers that generate them (flags, kits, icons) from those
// descriptions. Until it does, a built-in provider makes flat textures: "#rrggbb" or "#rrggbbaa"
// gives that colour, any other non-empty description gives white, so layouts and hit tests work
// and the pictures still show as tinted rectangles.

#include <functional>
#include <string_view>

#include "engine/render/Image.h"

namespace pitch::ui {

using TextureProvider = std::function<TexturePtr(std::string_view description)>;
using SpriteProvider = std::function<SpritePtr(std::string_view name)>;

// An empty function restores the built-in provider.
void setTextureProvider(TextureProvider provider);
void setSpriteProvider(SpriteProvider provider);

// Null for an empty description or name, or when the provider has nothing for it.
TexturePtr resolveTexture(std::string_view description);
SpritePtr resolveSprite(std::string_view name);

}  // namespace pitch::ui
