// The jewellery robbery on a small shop built in code: the robbery's timeline with its
// random road track.
#include <gtest/gtest.h>

#include <set>

#include "game/missions/police/jewelaryRobbery.h"
#include "tests/game/missions/police/robbery_fixture.h"

using namespace rt;
using test::kFrame;
using test::RobberyWorld;

namespace {

// Builds a shop from plain test objects, lets the robbery script play in it, and checks what is
// visible, animating or moved as time passes. The first test runs one world straight through and
// compares the moment each condition comes true with a table of times. The second builds a fresh
// world for each seed and jumps to the ending to see which track appears. Both find objects by
// name, so the names given in the builder must match those in the checks.
constexpr int kTracks = 3;
// Away from the origin so that local and world positions differ: an aim taken in the wrong space
// would miss by 20 units.
const eng::vec3 kShopAt{20, 0, 0};

void buildJewelRobbery(eng::World& w) {
  addMainCamera(w);
  addSoundManager(w);
  eng::GameObject& shop = w.createObject("Shop");
  shop.transform.setLocalPosition(kShopAt);
  jewelaryRobbery& r = w.createObject("JewelRobbery").AddComponent<jewelaryRobbery>();
  eng::GameObject& thief = test::animated(w, "Thief", &shop, true, {"idle", "dinoCollapse", "jewelaryDinowalk"});
  thief.transform.setLocalPosition({-4, -2, 0});
  r.dino = thief.ref();
  r.stand = test::animated(w, "Stand", &shop, false).ref();
  r.collapseParticles = test::hiddenObject(w, "Dust", &shop).ref();
  r.crack1 = test::hiddenObject(w, "Crack1", &shop).ref();
  r.crack2 = test::hiddenObject(w, "Crack2", &shop).ref();
  r.crack3 = test::hiddenObject(w, "Crack3", &shop).ref();
  // Legs and Face are built with true, Stand and Neck with false; the landing step expects the
  // reverse of each, so it can't pass before the script has acted.
  r.legs = test::animated(w, "Legs", &thief, true).ref();
  eng::GameObject& crown = w.createObject("Crown", &shop);
  crown.transform.setLocalPosition({2, 1, 0});
  r.crown = crown.ref();
  r.face = test::animated(w, "Face", &thief, true).ref();
  r.neck = test::animated(w, "Neck", &thief, false).ref();
  eng::GameObject& piece = w.createObject("Piece", &shop);
  piece.transform.setLocalPosition({1, 0, 0});
  r.pieceComplete = piece.ref();
  r.piecePart1 = test::hiddenObject(w, "Half1", &shop).ref();
  r.piecePart2 = test::hiddenObject(w, "Half2", &shop).ref();
  r.hitParticles = test::hiddenObject(w, "Sparks", &shop).ref();
  r.hypnotise = test::hiddenObject(w, "Hypnosis", &shop).ref();
  r.bg = test::backdrop(w, "Backdrop", &shop).ref();
  r.cutScene = shop.ref();
  // Clouds, pedals and tracks stay outside the shop, because the chase step expects them shown
  // once the shop, which is the cutScene object, is hidden.
  r.Clouds = {test::hiddenObject(w, "Cloud0").ref(), test::hiddenObject(w, "Cloud1").ref()};
  r.throtle = test::hiddenObject(w, "Gas").ref();
  r.brake = test::hiddenObject(w, "Brake").ref();
  for (int t = 0; t < kTracks; ++t) r.tracks.push_back(test::hiddenObject(w, "Track" + std::to_string(t)).ref());
}

struct JewelRobbery : ::testing::Test, RobberyWorld {
  int tracksShown() {
    int n = 0;
    for (int t = 0; t < kTracks; ++t) n += shown("Track" + std::to_string(t));
    return n;
  }
  // Gives the lowest index shown, or -1 for none, so it identifies the track fully when
  // tracksShown() is 1.
  int trackShown() {
    for (int t = 0; t < kTracks; ++t)
      if (shown("Track" + std::to_string(t))) return t;
    return -1;
  }
};

}  // namespace

TEST_F(JewelRobbery, TheRobberyRunsOnItsTimeline) {
  const double t0 = open(buildJewelRobbery);
  eng::Animator& thief = *object("Thief").GetComponent<eng::Animator>();
  const eng::SpriteRenderer& bg = *object("Backdrop").GetComponent<eng::SpriteRenderer>();
  gw.frames(1);
  EXPECT_TRUE(thief.isInState("dinoCollapse"));
  struct Step {
    const char* what;
    double at;
    std::function<bool()> happened;
  };
  // Times are seconds after t0 and must ascend, since the world runs forward from one step to the
  // next. Negative conditions such as !shown("Crack2") also catch a later step that comes too
  // early.
  const Step steps[] = {
      {"the thief lands on the stand", 3.3,
       [&] {
         return !animating("Face") && animating("Neck") && shown("Dust") && shown("Sparks") && animating("Stand") &&
                shown("Crack1") && !animating("Legs") && !shown("Crack2");
       }},
      {"the second crack", 3.6, [&] { return shown("Crack2") && !shown("Crack3"); }},
      {"the third crack", 4.2, [&] { return shown("Crack3"); }},
      {"the piece flies off", 5, [&] { return shown("Hypnosis") && !shown("Sparks"); }},
      {"the piece breaks where it lands", 6,
       [&] {
         // The landing point is compared in world space with no shop offset, unlike the crown's
         // below.
         return !shown("Piece") && shown("Half1") && shown("Half2") &&
                glm::distance(object("Piece").transform.position(), jewelaryRobbery::kPieceLands) < 1e-4f;
       }},
      {"the crown jumps", 7, [&] { return !shown("Hypnosis") && !animating("Stand"); }},
      {"the grab", 8,
       [&] {
         return object("Crown").transform.parent() == &object("Thief").transform && animating("Legs") &&
                animating("Face") && !shown("Dust") && thief.isInState("jewelaryDinowalk");
       }},
      {"the fade begins", 9.2, [&] { return bg.color.r < 1; }},
      {"the chase shows", 10.2,
       [&] {
         return shown("Cloud0") && shown("Cloud1") && shown("Gas") && shown("Brake") && !shown("Shop") &&
                tracksShown() == 1;
       }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    EXPECT_NEAR(when(s.happened, 11) - t0, s.at, 2 * kFrame);
    // The text is wrapped in std::string because comparing two char pointers would compare
    // addresses. The check has to run at this step, before the thief carries the crown further.
    if (std::string(s.what) == "the grab") {
      // It landed where its jump aimed, in the shop's space (the swaying thief has carried it
      // a little since), and is the thief's from now on.
      EXPECT_NEAR(glm::distance(object("Crown").transform.position(), kShopAt + jewelaryRobbery::kCrownLands), 0,
                  0.02f);
    }
  }
  EXPECT_EQ(bg.color, (eng::Color{0, 0, 0, 1}));
  const eng::vec3 held = object("Crown").transform.localPosition;
  gw.seconds(0.5);
  EXPECT_NEAR(glm::distance(object("Crown").transform.localPosition, held), 0, 1e-4f) << "it stays in hand";
  EXPECT_EQ(tracksShown(), 1);
}

// The track is drawn from the seeded generator: a seed replays its track, and over a few
// seeds every track comes up, one at a time.
TEST_F(JewelRobbery, ExactlyOneTrackShowsAndEachCanBeTheOne) {
  auto trackFor = [](uint64_t seed) {
    struct Run : JewelRobbery {
      // Seeded before the scene opens, so whatever the robbery draws comes from this seed.
      explicit Run(uint64_t seed) { gw.world().random().seed(seed); }
      // Test leaves TestBody pure virtual, so a fixture created by hand needs an empty one.
      void TestBody() override {}
    } run(seed);
    run.open(buildJewelRobbery);
    run.gw.frames(1);
    run.object("JewelRobbery").GetComponent<jewelaryRobbery>()->forEnd();
    // The timeline allows 1 s from fade to chase (9.2 to 10.2), so 1.1 s is enough, and the
    // landing at 3.3 s is still ahead.
    run.gw.seconds(1.1);
    EXPECT_EQ(run.tracksShown(), 1);
    return run.trackShown();
  };
  std::set<int> seen;
  int count[kTracks] = {};
  for (uint64_t seed = 1; seed <= 24; ++seed) {
    const int t = trackFor(seed);
    // Stops the test on -1, which would otherwise index count before its start.
    ASSERT_GE(t, 0);
    seen.insert(t);
    ++count[t];
  }
  EXPECT_EQ(seen.size(), size_t(kTracks));
  // 24 seeds over 3 tracks average 8 each; asking for 3 leaves room for an uneven draw, and the
  // fixed seeds keep the result repeatable.
  for (int t = 0; t < kTracks; ++t) EXPECT_GE(count[t], 3) << "track " << t << " comes up about a third of the time";
  EXPECT_EQ(trackFor(5), trackFor(5));
}
