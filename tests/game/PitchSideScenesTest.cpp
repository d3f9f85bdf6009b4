// The pitch-side pieces in the game's own scenes, headless: the drill fires, scores, bulges the
// net, flashes and lets the net go; the match's goals carry the same net; the anthem stadium's
// lights come on and its stray ball hides; the walk-on's arrival changes the banner.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SceneRun.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "frontend/Light_creator.h"
#include "frontend/Random_Weather_COnditions.h"
#include "minigames/drill/Goal_Script.h"
#include "minigames/drill/ShootTest.h"
#include "minigames/drill/SmoothFollow.h"

using scenetest::SceneRun;

namespace {

TEST(PitchSideScenes, TheDrillShootsAndTheNetBulgesAndFlashes) {
  bool flashed = false, bulged = false, sleptBetween = false;
  int shots = 0;
  for (uint64_t seed : {1u, 2u}) {
    scenetest::DataDir dir;
    SceneRun run("6.SimpleSoundLogic", dir.path(), seed);
    ASSERT_TRUE(run.loaded());
    auto* drill = run.get<minigames::drill::ShootTest>("Drill");
    auto* net = run.get<minigames::drill::Goal_Script>("Goal");
    auto* weather = run.get<frontend::Random_Weather_COnditions>("Weather");
    ASSERT_TRUE(drill && net && weather);
    pitch::Mesh* mesh = run.get<pitch::MeshRenderer>("Goal/Net")->mesh();
    run.frames(1);
    ASSERT_EQ(net->arrayOriginalVertices.size(), mesh->vertices.size());
    ASSERT_GT(mesh->vertices.size(), 400u);  // the real net
    for (const char* name : {"DrillBoards", "DrillBoardsFar"})
      EXPECT_TRUE(pitch::Material::findNamed(name)->hasTexture("_MainTex"));
    EXPECT_EQ(pitch::Material::findNamed("DrillArrow")->shading, pitch::Shading::Unlit);
    int weathers = 0;
    for (const char* w : {"Weather/Clear", "Weather/Rain", "Weather/Fog"}) weathers += run.active(w) ? 1 : 0;
    EXPECT_EQ(weathers, 1);
    for (int i = 0; i < 60 * 30; ++i) {
      run.frames(1);
      flashed = flashed || run.active("Goal/Flash");
      bool moved = false;
      for (size_t v = 0; v < mesh->vertices.size() && !moved; ++v)
        moved = mesh->vertices[v] != net->arrayOriginalVertices[v];
      bulged = bulged || moved;
      // Two seconds into a cycle the ball waits on the spot.
      const double t = run.time() - 2.3;
      if (t > 6.3 * 2 && std::fmod(t, 6.3) > 5.0)
        sleptBetween = sleptBetween || pitch::Vec3::distance(run.find("Ball")->transform()->position(),
                                                             drill->transform()->position()) < 1e-3f;
    }
    shots += drill->shots;
    // Shots every 6.3 s from 2.3 s: 5 in 30 s.
    EXPECT_EQ(drill->shots, 5);
    EXPECT_EQ(pitch::Time::timeScale(), 1);
  }
  EXPECT_TRUE(flashed);
  EXPECT_TRUE(bulged);
  EXPECT_TRUE(sleptBetween);
  EXPECT_EQ(shots, 10);
}

TEST(PitchSideScenes, TheMatchGoalsBulgeTheirOwnNets) {
  scenetest::DataDir dir;
  SceneRun run("matchstart", dir.path());
  ASSERT_TRUE(run.loaded());
  run.frames(1);
  std::vector<minigames::drill::Goal_Script*> nets;
  run.world().findObjectsOfType(nets);
  ASSERT_EQ(nets.size(), 2u);
  EXPECT_NE(nets[0]->red.get(), nets[1]->red.get());
  for (auto* n : nets) EXPECT_GT(n->arrayOriginalVertices.size(), 400u);
  // The moving boards keep the pictures the boards define (a material named before it is
  // defined would stay blank).
  for (const char* name : {"MatchBoards1", "MatchBoards2", "MatchBoards3", "MatchBoards4"}) {
    pitch::MaterialPtr m = pitch::Material::findNamed(name);
    ASSERT_TRUE(m) << name;
    EXPECT_TRUE(m->hasTexture("_MainTex")) << name;
  }
  // A ball in front of one goal's back net moves that net alone.
  pitch::Transform* goal = nets[0]->transform();
  EXPECT_TRUE(nets[0]->bulge(goal->transformPoint({0, 1.2f, -1.0f})));
  EXPECT_FALSE(nets[1]->bulge(goal->transformPoint({0, 1.2f, -1.0f})));
}

TEST(PitchSideScenes, TheAnthemLightsComeOnAndTheWalkOnArrives) {
  {
    scenetest::DataDir dir;
    SceneRun run("Stadium", dir.path(), 3);
    ASSERT_TRUE(run.loaded());
    run.seconds(30);
    auto* lights = run.get<frontend::Light_creator>("StandLights");
    ASSERT_TRUE(lights);
    EXPECT_GT(lights->placed, 15);
    EXPECT_LE(lights->placed + lights->totalLIghts, frontend::Light_creator::kMost);
    EXPECT_FALSE(run.active("StrayBall"));  // rolled into the ball bag
    EXPECT_TRUE(pitch::log::contains("hit HideBall BallBag"));
  }
  {
    scenetest::DataDir dir;
    SceneRun run("PlayerEntry", dir.path(), 3);
    ASSERT_TRUE(run.loaded());
    run.seconds(6);
    EXPECT_TRUE(run.active("Canvas/Banner/Line"));
    EXPECT_FALSE(run.active("Canvas/Banner/Out"));
    run.seconds(3);
    EXPECT_FALSE(run.active("Canvas/Banner/Line"));
    EXPECT_TRUE(run.active("Canvas/Banner/Out"));
    auto* mascot = run.get<minigames::drill::SmoothFollow>("Mascot");
    ASSERT_TRUE(mascot);
    EXPECT_LT(mascot->transform()->position().z, run.find("Referee")->transform()->position().z);
    EXPECT_GT(mascot->transform()->position().z, -14.0f);  // it has set off after the referee
    // The stand behind the tunnel leans back from its foot: all of it, foot included, stays
    // behind the tunnel's dark end, so none of the crowd shows inside the tunnel.
    auto* stand = run.get<pitch::MeshRenderer>("Stadium/Stand Near");
    auto* back = run.get<pitch::MeshRenderer>("Tunnel/Back");
    ASSERT_TRUE(stand && back);
    EXPECT_LT(stand->bounds().max().z, back->bounds().min().z);
  }
}

}  // namespace
