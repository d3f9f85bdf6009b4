#pragma once
// The art's content: poses, bones, colours and layouts in assets/art/*.json, read once per
// process on first use. A file that is missing or does not parse logs one warning and reads as
// empty, so the pictures that need it fall back as an unknown description does.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/JsonText.h"
#include "engine/core/Math.h"

namespace art {

struct ArtFile {
  pitch::json doc = pitch::json::object();
  uint32_t stamp = 0;  // a hash of the text: pictures kept on disk are keyed by it
};

// assets/art/<name>.json, read once a run.
const ArtFile& artFile(std::string_view name);

// Readers of the usual shapes; false (out untouched) when the value is missing or has another
// shape. Colours are the texture descriptions' colour tokens or [r, g, b(, a)] in 0..1.
bool readFloat(const pitch::json& j, std::string_view key, float& out);
bool readVec2(const pitch::json& j, std::string_view key, pitch::Vec2& out);
bool readVec3(const pitch::json& j, std::string_view key, pitch::Vec3& out);
bool readColor(const pitch::json& j, pitch::Color& out);
bool readColor(const pitch::json& j, std::string_view key, pitch::Color& out);
// The colours of a list (those that read), or one magenta colour when there are none, so that a
// picture indexing it always finds one and a gap in the content shows.
std::vector<pitch::Color> colourList(const pitch::json& list);

}  // namespace art
