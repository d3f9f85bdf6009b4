#pragma once
// Materials: named colour and texture properties ("_Color", "_MainTex", the kit colours
// "_Primary", "_Secondary", "_Skin", anything else a script wants), a main-texture offset and
// scale, and how the surface is drawn (lit or unlit; opaque, cutout, transparent or additive).
//
// Named materials live in one process-wide library, like material assets: every reference to
// "BallMaterial" in any scene is the same object, and a change made at run time lasts until the
// game closes, across scene reloads (the shoot-out's turn indicators and the ball shop rely on
// that). A renderer's material() makes a private copy on first access instead.
//
// In content a material is written either as its name (a reference to the library) or as an
// object: { "name": "Ball", "shading": "lit" | "unlit", "mode": "Opaque" | "Cutout" |
// "Transparent" | "Additive", "doubleSided": false, "alphaCutoff": 0.5, "ditherFade": false, "offset": [u, v],
// "scale": [u, v], "_Color": "#ffffff", "_MainTex": "ball", ... }. Keys starting with "_" are
// properties: a colour ("#rrggbb", "#rrggbbaa" or [r, g, b(, a)]) or a texture description
// (TextureGen.h). A named object defines the library entry the first time that name is defined
// and reads as a plain reference afterwards, so reloading a scene does not undo run-time changes.
// A reference by name that comes before the definition (an earlier object of the same scene,
// another scene) gets the same object, which the definition then fills, unless the game has
// changed the blank entry meanwhile.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Image.h"

namespace pitch {

enum class Shading { Lit, Unlit };
enum class RenderMode { Opaque, Cutout, Transparent, Additive };

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
 public:
  Material() : id_(nextId()) {}
  explicit Material(std::string materialName) : name(std::move(materialName)), id_(nextId()) {}
  // Copies every property; the copy is a new material with its own identity.
  Material(const Material& o);
  Material& operator=(const Material& o);

  std::string name;
  Shading shading = Shading::Lit;
  RenderMode mode = RenderMode::Opaque;
  float alphaCutoff = 0.5f;  // cutout mode drops texels with less alpha
  bool doubleSided = false;  // nets and flags are seen from both sides
  // Transparent, the surface fades by a fine screen-door pattern instead of blending: each
  // pixel is either drawn solid (with depth) or not, so a fading figure never shows its own far
  // limbs through its body, and two crossing figures dissolve into each other.
  bool ditherFade = false;
  Vec2 mainTextureOffset{0, 0};
  Vec2 mainTextureScale{1, 1};

  // Colours read as white when the material has none of that name, so an unset tint or kit
  // colour changes nothing.
  void setColor(std::string_view property, Color c);
  Color getColor(std::string_view property) const;
  bool hasColor(std::string_view property) const;
  void setTexture(std::string_view property, TexturePtr texture);
  TexturePtr getTexture(std::string_view property) const;
  bool hasTexture(std::string_view property) const;

  Color color() const { return getColor("_Color"); }
  void setColor(Color c) { setColor("_Color", c); }
  TexturePtr mainTexture() const { return getTexture("_MainTex"); }
  void setMainTexture(TexturePtr t) { setTexture("_MainTex", std::move(t)); }
  bool dithered() const { return ditherFade && mode == RenderMode::Transparent; }
  // Blended over what is behind it, drawn after the opaque surfaces and without depth.
  bool transparent() const { return (mode == RenderMode::Transparent && !ditherFade) || mode == RenderMode::Additive; }

  // Distinct for every material ever made; the draw list groups by it.
  uint32_t id() const { return id_; }
  // Bumped by every change, for anything that caches what a material looks like.
  uint32_t version() const { return version_; }

  // Properties by small integer, for the renderer's per-frame look-ups.
  static int propertyId(std::string_view property);
  Color colorById(int property, Color fallback) const;
  const Texture* textureById(int property) const;

  // ---- the named library
  // The library's material of that name, made (blank) when missing.
  static MaterialPtr named(std::string_view name);
  static MaterialPtr findNamed(std::string_view name);
  // The library entry `name` as a content object defines it (see the top of this file). Throws
  // FieldError before the library sees a half-read material.
  static MaterialPtr define(const std::string& name, const json& j);
  // Forgets every named material (tests start from a clean library).
  static void clearLibrary();

  // Reads a material object as described above into this material. Throws FieldError.
  void readProperties(const json& j);
  json writeProperties() const;

 private:
  static uint32_t nextId();
  struct ColorProp {
    int id;
    Color value;
  };
  struct TextureProp {
    int id;
    TexturePtr value;
  };
  std::vector<ColorProp> colors_;
  std::vector<TextureProp> textures_;
  uint32_t id_;
  uint32_t version_ = 1;
};

// Content encoding of a material field: a name or an object (see the top of this file).
template <>
struct FieldTraits<MaterialPtr> {
  static void read(MaterialPtr& out, const json& j, LoadContext& ctx);
  static json write(const MaterialPtr& v);
  static void copy(const MaterialPtr& src, MaterialPtr& dst, const RefRemap&) { dst = src; }
};

}  // namespace pitch
