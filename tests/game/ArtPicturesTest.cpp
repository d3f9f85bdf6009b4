// Every picture the game generates and every figure it builds, hashed pixel by pixel (and bone by
// bone) against a recorded fixture: art can be moved, turned into data or made faster, and a
// player still sees exactly what was recorded. After a deliberate change to the art, record the
// fixture again from the current generators:
//
//   PITCHSIDE_RECORD_PICTURES=1 build/game_tests --gtest_filter='ArtPictures.*'
//
// Each fixture line is "<hash> <what>": a texture description, or "figure <height>" for a
// footballer's figure of that height.

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "art/FigureBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/FigureRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureGen.h"

using namespace pitch;
using art::FigureBuilder;

namespace {

const char* const kFixture = PITCHSIDE_SOURCE "/tests/fixtures/art/pictures.txt";

struct Hash {
  uint64_t h = 1469598103934665603ULL;
  void bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ULL;
  }
  void u(uint64_t v) { bytes(&v, sizeof v); }
  void f(float v) { u(std::bit_cast<uint32_t>(v)); }
  void s(std::string_view v) {
    u(v.size());
    bytes(v.data(), v.size());
  }
  void v3(Vec3 v) {
    f(v.x);
    f(v.y);
    f(v.z);
  }
  void c(Color v) {
    f(v.r);
    f(v.g);
    f(v.b);
    f(v.a);
  }
};

void hashTexture(Hash& h, const Texture& t) {
  // The size is known before the pixels are made, and must be the size they come in.
  const int width = t.width(), height = t.height();
  const Image& img = t.image();
  EXPECT_EQ(width, img.width) << t.description;
  EXPECT_EQ(height, img.height) << t.description;
  h.u(static_cast<uint64_t>(img.width));
  h.u(static_cast<uint64_t>(img.height));
  h.bytes(img.pixels.data(), img.pixels.size());
  h.u(t.repeat);
  h.u(t.nearestFilter);
  h.u(t.frames.size());
  for (const Rect& r : t.frames) {
    h.f(r.x);
    h.f(r.y);
    h.f(r.width);
    h.f(r.height);
  }
  h.u(t.kitLayer != nullptr);
  if (t.kitLayer) hashTexture(h, *t.kitLayer);
}

void hashObject(Hash& h, const Transform* t) {
  const GameObject* go = t->gameObject();
  h.s(go->name);
  h.u(static_cast<uint64_t>(go->layer()));
  h.v3(t->localPosition());
  const Quat q = t->localRotation();
  h.f(q.x);
  h.f(q.y);
  h.f(q.z);
  h.f(q.w);
  h.v3(t->localScale());
  if (const auto* r = go->getComponent<MeshRenderer>()) {
    h.s(r->sharedMesh ? r->sharedMesh->name : "");
    h.u(r->sharedMesh ? static_cast<uint64_t>(r->sharedMesh->vertexCount()) : 0);
    h.u(static_cast<uint64_t>(r->kitPart));
    h.c(r->color);
  }
  if (const auto* b = go->getComponent<BlobShadow>()) h.f(b->radius);
  h.u(go->getComponent<FigureRenderer>() != nullptr);
  h.u(t->children().size());
  for (const Transform* c : t->children()) hashObject(h, c);
}

// Null when `what` names nothing that can be made.
std::optional<uint64_t> hashOf(const std::string& what) {
  Hash h;
  if (what.rfind("figure ", 0) == 0) {
    World w;
    GameObject* go = w.createObject("player");
    go->setActive(false);
    auto* f = go->addComponent<FigureBuilder>();
    f->height = std::stof(what.substr(7));
    go->setActive(true);
    hashObject(h, go->transform());
    return h.h;
  }
  TexturePtr t = textures::generate(what);
  if (!t) return std::nullopt;
  hashTexture(h, *t);
  return h.h;
}

std::string hex(uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

struct Entry {
  std::string hash, what;
};

std::vector<Entry> readFixture() {
  std::vector<Entry> out;
  std::ifstream in(kFixture);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    out.push_back({line.substr(0, space), line.substr(space + 1)});
  }
  return out;
}

}  // namespace

TEST(ArtPictures, EveryPictureAndFigureMatchesTheRecordedPixels) {
  resetProcessState();
  std::vector<Entry> entries = readFixture();
  ASSERT_GT(entries.size(), 100u) << "the fixture " << kFixture << " is missing or cut short";
  const bool record = std::getenv("PITCHSIDE_RECORD_PICTURES") != nullptr;
  for (Entry& e : entries) {
    SCOPED_TRACE(e.what);
    const auto hash = hashOf(e.what);
    ASSERT_TRUE(hash.has_value()) << "no longer makes a picture";
    if (record)
      e.hash = hex(*hash);
    else
      EXPECT_EQ(hex(*hash), e.hash) << "the picture changed";
  }
  if (record) {
    std::ifstream in(kFixture);
    std::ostringstream header;
    for (std::string line; std::getline(in, line) && line.rfind("#", 0) == 0;) header << line << '\n';
    in.close();
    std::ofstream out(kFixture);
    out << header.str();
    for (const Entry& e : entries) out << e.hash << ' ' << e.what << '\n';
  }
}

TEST(ArtPictures, AFigureIsMadeAgainFromScratchTheSameWay) {
  // Made twice in one process: the second must not lean on anything the first left behind.
  EXPECT_EQ(hashOf("figures:bowler"), hashOf("figures:bowler"));
  EXPECT_EQ(hashOf("figure 1.8"), hashOf("figure 1.8"));
  EXPECT_NE(hashOf("figure 1.8"), hashOf("figure 1.6")) << "a figure scales with its height";
  EXPECT_NE(hashOf("crest:Brazil"), hashOf("crest:Italy"));
}
