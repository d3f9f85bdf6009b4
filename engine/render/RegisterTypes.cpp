/*
 * Enters the render module's component types in a registry under fixed names, then hands it the
 * functions that reset or forget the module's shared settings, materials and textures.
 */
#include "engine/render/RegisterTypes.h"

#include "engine/core/Registry.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/FigureRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NineSliceRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TextureGen.h"

namespace pitch {

// The list is kept by hand: a new component of this module needs its own line here and its header
// included above.
void registerRender(Registry& r) {
  r.add<BlobShadow>("BlobShadow");
  r.add<Camera>("Camera");
  r.add<Light>("Light");
  r.add<MeshRenderer>("MeshRenderer");
  r.add<FigureRenderer>("FigureRenderer");
  r.add<NineSliceRenderer>("NineSliceRenderer");
  r.add<ParticleSystem>("ParticleSystem");
  r.add<Renderer>("Renderer");
  r.add<SpriteRenderer>("SpriteRenderer");
  r.add<TextMesh>("TextMesh");
  r.addReset(&RenderSettings::reset);
  r.addReset(&Material::clearLibrary);
  r.addReset(&textures::forgetResourceTextures);
}

}  // namespace pitch
