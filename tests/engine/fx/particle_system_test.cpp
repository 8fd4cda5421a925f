// Particle systems: what they emit and when, how particles move, age, size and fade, and
// the hits on colliders reported to both sides.
#include <gtest/gtest.h>

#include <limits>

#include <cmath>

#include "engine/fx/fx_system.h"
#include "engine/physics/box_collider_2d.h"
#include "tests/engine/fx/fx_fixture.h"

using namespace eng;
using namespace rt::test;

namespace {

// Runs particle systems in a headless world at 60 frames a second and checks counts, motion,
// looks, hits and which systems the frame steps at all. Tests start from a stopped, empty system
// with long-lived, motionless particles and switch on only what they examine, so a count of live
// particles is also a count of emitted ones unless a lifetime is shortened. Frame counts stand for
// time: 30 frames are half a second. The collision tests add logging scripts to both sides, and
// the last group looks at the order in which systems take their turn.
struct EmissionCase {
  const char* label;
  float rate;
  std::vector<Burst> bursts;
  float duration;
  bool loop;
  int frames;
  int expected;  // live particles (lifetimes are long), and whether still emitting
  bool playing;
};
void PrintTo(const EmissionCase& c, std::ostream* os) { *os << c.label; }

class Emission : public ::testing::TestWithParam<EmissionCase> {};

TEST_P(Emission, CountsAreExactOverTime) {
  const EmissionCase& c = GetParam();
  TestWorld tw;
  ParticleSystem& ps = quietSystem(tw.world());
  ps.emission.rateOverTime = c.rate;
  ps.emission.bursts = c.bursts;
  ps.main.duration = c.duration;
  ps.main.loop = c.loop;
  ps.Play();
  // Frames rather than seconds, so that a case can stop after exactly one step.
  tw.frames(c.frames);
  EXPECT_EQ(ps.particleCount(), c.expected);
  EXPECT_EQ(ps.isPlaying(), c.playing);
}

// 12 a second for 150 frames (2.5 s) is 30, so nothing is lost where one 1 s cycle meets the next.
// With bursts of 5 at 0 and 3 at 0.5 s, 70 frames (1.17 s) give 5 + 3 + 5 = 13 and 100 frames 16.
// The one-shot emits 10 by rate and 5 by burst, then stops at 1 s however long the run goes on; a
// burst placed exactly at its end still counts.
INSTANTIATE_TEST_SUITE_P(
    Table, Emission,
    ::testing::Values(
        EmissionCase{"RateHalfSecond", 10, {}, 5, true, 30, 5, true},
        EmissionCase{"RateOneAndAHalfSeconds", 10, {}, 5, true, 90, 15, true},
        EmissionCase{"RateAcrossCycles", 12, {}, 1, true, 150, 30, true},
        EmissionCase{"BurstAtZeroOnFirstFrame", 0, {{0, 5}}, 1, true, 1, 5, true},
        EmissionCase{"SecondBurstLater", 0, {{0, 5}, {0.5f, 3}}, 1, true, 20, 5, true},
        EmissionCase{"BothBursts", 0, {{0, 5}, {0.5f, 3}}, 1, true, 40, 8, true},
        EmissionCase{"BurstsAgainNextCycle", 0, {{0, 5}, {0.5f, 3}}, 1, true, 70, 13, true},
        EmissionCase{"TwoFullCycles", 0, {{0, 5}, {0.5f, 3}}, 1, true, 100, 16, true},
        EmissionCase{"OneShotStopsAtItsEnd", 10, {{0, 5}}, 1, false, 120, 15, false},
        EmissionCase{"BurstAtTheEndOfAOneShot", 0, {{1, 4}}, 1, false, 90, 4, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ParticleSystem, TheEmissionSwitchStopsEmittingWithoutABacklog) {
  TestWorld tw;
  ParticleSystem& ps = quietSystem(tw.world());
  ps.emission.rateOverTime = 10;
  ps.Play();
  tw.frames(30);
  ASSERT_EQ(ps.particleCount(), 5);
  ps.emission.enabled = false;
  // A second at rate 10 would owe ten particles. The later half second must add only its own five.
  tw.frames(60);
  EXPECT_EQ(ps.particleCount(), 5);
  EXPECT_TRUE(ps.isPlaying()) << "the cycle runs on";
  ps.setEmissionEnabled(true);
  tw.frames(30);
  EXPECT_EQ(ps.particleCount(), 10) << "nothing owed from the time it was off";
}

TEST(ParticleSystem, StopLetsLiveParticlesFinishAndClearRemovesThem) {
  TestWorld tw;
  ParticleSystem& ps = quietSystem(tw.world());
  ps.main.startLifetime = 1;
  ps.emission.rateOverTime = 30;
  ps.Play();
  tw.frames(60);
  const int live = ps.particleCount();
  // A lower bound is enough: the first particles reach their 1 s lifetime about now, so the exact
  // count depends on the frame in which they end.
  ASSERT_GT(live, 20);
  ps.Stop();
  EXPECT_FALSE(ps.isPlaying());
  // Alive means playing or still showing particles, so it outlasts playing after a plain stop.
  EXPECT_TRUE(ps.isAlive());
  tw.frames(30);
  EXPECT_GT(ps.particleCount(), 0);
  EXPECT_LT(ps.particleCount(), live) << "no new ones, old ones end";
  // 61 frames since the stop, one more than a lifetime, so even the youngest particle has ended.
  tw.frames(31);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isAlive());

  ps.Play();
  tw.frames(30);
  ASSERT_GT(ps.particleCount(), 0);
  // With true, the live particles go at once instead of ageing out.
  ps.Stop(true);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST(ParticleSystem, ParticlesAgeSizeAndFadeOverTheirLife) {
  TestWorld tw;
  ParticleSystem& ps = quietSystem(tw.world());
  ps.main.startLifetime = 2;
  ps.main.startSize = 2;
  ps.main.startColor = Color(1, 0.5f, 0, 1);
  // Key times are fractions of a particle's life, and the values multiply the start size and
  // colour.
  ps.sizeOverLifetime.keys = {{0, 1}, {1, 0}};
  ps.colorOverLifetime.keys = {{0, Color(1, 1, 1, 1)}, {0.5f, Color(1, 1, 1, 0.5f)}, {1, Color(0, 0, 0, 0)}};
  // Emitting by hand works on a stopped system, and gives one particle whose age is known exactly.
  ps.Emit(1);
  ASSERT_EQ(ps.particleCount(), 1);
  EXPECT_FLOAT_EQ(ps.currentSize(ps.particles()[0]), 2);
  tw.frames(30);  // a quarter of its life
  const Particle& p = ps.particles()[0];
  EXPECT_NEAR(p.age, 0.5f, 1e-4);
  // At a quarter of its life the size factor is 0.75, so 2 becomes 1.5. Alpha is midway between 1
  // and 0.5, and green is the start colour's 0.5 times 1.
  EXPECT_NEAR(ps.currentSize(p), 1.5f, 1e-3);
  EXPECT_NEAR(ps.currentColor(p).a, 0.75f, 1e-3);
  EXPECT_NEAR(ps.currentColor(p).g, 0.5f, 1e-3);
  tw.frames(60);  // three quarters
  // Fetched again after the frames, not through the earlier reference, since stepping may change
  // the list. At three quarters the size is 2 x 0.25, and red is midway between the keys 1 at 0.5
  // and 0 at 1.
  EXPECT_NEAR(ps.currentSize(ps.particles()[0]), 0.5f, 1e-3);
  EXPECT_NEAR(ps.currentColor(ps.particles()[0]).r, 0.5f, 1e-3);
  tw.frames(31);
  EXPECT_EQ(ps.particleCount(), 0) << "gone after its lifetime";
}

TEST(ParticleSystem, GravityPullsDownByItsModifier) {
  TestWorld tw;
  ParticleSystem& ps = quietSystem(tw.world());
  ps.main.simulationSpace = SimulationSpace::World;
  ps.main.gravityModifier = 0.5f;
  ps.main.startSpeed = 3;
  // An unturned system emits along +y; a turn of -90 degrees about z points it to +x, which keeps
  // the launch speed out of the vertical motion.
  ps.transform().setLocalEulerAngles({0, 0, -90});  // heading along +x
  ps.Emit(1);
  const int n = 30;
  tw.frames(n);
  const Particle& p = ps.particles()[0];
  const float dt = World::kHeadlessDt, g = 9.81f * 0.5f;
  EXPECT_NEAR(p.velocity.y, -g * dt * n, 1e-4);
  // Velocity is updated before position, so step k moves the particle by k times g dt squared, and
  // the sum over n steps is n(n + 1)/2, here 465. Moving first and accelerating afterwards would
  // give 435 and fail.
  EXPECT_NEAR(p.position.y, -g * dt * dt * n * (n + 1) / 2.0f, 1e-4);
  EXPECT_NEAR(p.position.x, 3 * dt * n, 1e-4);
}

struct SpaceCase {
  const char* label;
  SimulationSpace space;
  float expectedX;  // after the object moves 5 along x
};
void PrintTo(const SpaceCase& c, std::ostream* os) { *os << c.label; }
class Space : public ::testing::TestWithParam<SpaceCase> {};

TEST_P(Space, LocalParticlesFollowTheirObjectWorldOnesStay) {
  TestWorld tw;
  ParticleSystem& ps = quietSystem(tw.world());
  ps.main.simulationSpace = GetParam().space;
  // The start speed is 0, so a change in the particle's place can come only from moving the
  // object.
  ps.Emit(1);
  tw.frames(1);
  { auto v = ps.transform().localPosition; v.x = 5; ps.transform().setLocalPosition(v); }
  tw.frames(1);
  // A local particle is carried along from 0 to 5; a world one stays where it was emitted.
  EXPECT_NEAR(ps.worldPosition(ps.particles()[0]).x, GetParam().expectedX, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Table, Space,
                         ::testing::Values(SpaceCase{"Local", SimulationSpace::Local, 5},
                                           SpaceCase{"World", SimulationSpace::World, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(ParticleSystem, DirectionsSpreadWithinTheConeFromTheSeededGenerator) {
  // Each call has a world of its own and returns a copy of the particles, because the originals go
  // when that world does.
  auto run = [](uint64_t seed) {
    TestWorld tw(seed);
    ParticleSystem& ps = quietSystem(tw.world());
    ps.main.simulationSpace = SimulationSpace::World;
    ps.main.startSpeed = MinMax(2, 4);
    ps.shape.angle = 30;
    ps.shape.radius = 0.5f;
    ps.Emit(50);
    std::vector<Particle> out = ps.particles();
    return out;
  };
  const auto a = run(7), b = run(7), c = run(8);
  // Starting beyond the cone on the opposite sides lets the first particle replace both values.
  float lowest = 90, highest = -90;
  for (size_t i = 0; i < a.size(); ++i) {
    // Measured from straight up, positive to the left, to match a turn about z.
    const float angle = glm::degrees(std::atan2(-a[i].velocity.x, a[i].velocity.y));
    lowest = std::min(lowest, angle);
    highest = std::max(highest, angle);
    const float speed = glm::length(a[i].velocity);
    EXPECT_GE(speed, 2 - 1e-4);
    EXPECT_LE(speed, 4 + 1e-4);
    EXPECT_LE(std::abs(a[i].position.x), 0.5f);
    EXPECT_EQ(a[i].velocity, b[i].velocity) << "same seed, same particles";
  }
  EXPECT_GE(lowest, -30.001f);
  EXPECT_LE(highest, 30.001f);
  // The cone is 60 degrees wide from edge to edge, so 50 directions should cover more than half of
  // it. This catches a generator that keeps giving nearly the same direction.
  EXPECT_GT(highest - lowest, 30) << "spread over the cone";
  bool differs = false;
  for (size_t i = 0; i < a.size(); ++i) differs = differs || a[i].velocity != c[i].velocity;
  EXPECT_TRUE(differs) << "another seed, other particles";
}

TEST(ParticleSystem, MaxParticlesCapsTheLiveCount) {
  TestWorld tw;
  ParticleSystem& ps = quietSystem(tw.world());
  ps.main.maxParticles = 7;
  // Asks for 20 and gets 7: the surplus is dropped, not refused as a whole.
  ps.Emit(20);
  EXPECT_EQ(ps.particleCount(), 7);
}

// Counts far past the cap: the system fills up and the frame goes on at once.
TEST(ParticleSystem, HugeCountsAndRatesFillTheSystemAndNoMore) {
  TestWorld tw;
  ParticleSystem& burst = quietSystem(tw.world());
  burst.main.maxParticles = 7;
  burst.Emit(std::numeric_limits<int>::max());
  EXPECT_EQ(burst.particleCount(), 7);
  ParticleSystem& rate = quietSystem(tw.world());
  rate.main.maxParticles = 9;
  // Converting a float this large straight to int is undefined, so the cap has to come in before
  // the count becomes an integer.
  rate.emission.rateOverTime = 1e30f;  // a count per frame that no int holds
  rate.Play();
  tw.frames(3);
  EXPECT_EQ(rate.particleCount(), 9);
}

TEST(ParticleSystem, PlayOnAwakeRestartsWhenTheObjectIsShownAgain) {
  TestWorld tw;
  ParticleSystem& ps = quietSystem(tw.world());
  ps.main.playOnAwake = true;
  ps.emission.bursts = {{0, 4}};
  ps.main.duration = 1;
  ps.main.loop = false;
  // The helper stopped the system, so the first run is started by hand; the switch set above
  // matters at the reappearance below.
  ps.Play();
  // 1.5 s, well past the 1 s one-shot. Its four particles are still there because they live 100 s.
  tw.frames(90);
  ASSERT_FALSE(ps.isPlaying());
  ASSERT_EQ(ps.particleCount(), 4);
  ps.gameObject().SetActive(false);
  tw.frames(10);
  EXPECT_EQ(ps.particleCount(), 4) << "frozen while hidden";
  ps.gameObject().SetActive(true);
  EXPECT_TRUE(ps.isPlaying());
  tw.frames(1);
  // Without clearing there would be eight.
  EXPECT_EQ(ps.particleCount(), 4) << "cleared and burst again";
  // A particle is not aged in the frame that emits it.
  EXPECT_FLOAT_EQ(ps.particles()[0].age, 0) << "the new burst is fresh";
}

// ---------------------------------------------------------------- collisions

struct HitCase {
  // One collision setup and what must be seen after it. The mask is the set of layers the
  // particles can hit, one bit per layer. The velocity is not looked at when no particle survives.
  const char* label;
  int flameLayer;
  uint32_t mask;
  bool trigger;
  bool colliderOn;
  float bounce, lifetimeLoss;
  int hits;          // on each side
  int survivors;     // after 40 frames
  float velocityY;   // of the survivors
};
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.label; }
class Hits : public ::testing::TestWithParam<HitCase> {};

// Three particles rise at 5 units a second into a 4 x 1 box centred 2 units above.
TEST_P(Hits, ReportedOnceEachToBothSides) {
  const HitCase& c = GetParam();
  TestWorld tw;
  ParticleSystem& ps = quietSystem(tw.world());
  FxLog& jetLog = ps.gameObject().AddComponent<FxLog>();
  ps.main.simulationSpace = SimulationSpace::World;
  ps.main.startSpeed = 5;
  ps.collision.enabled = true;
  ps.collision.collidesWith = c.mask;
  ps.collision.bounce = c.bounce;
  ps.collision.lifetimeLoss = c.lifetimeLoss;
  GameObject& flame = tw->createObject("Flame");
  flame.setLayer(c.flameLayer);
  flame.transform.setLocalPosition({0, 2, 0});
  auto& box = flame.AddComponent<BoxCollider2D>(vec2(4, 1));
  box.setIsTrigger(c.trigger);
  box.setEnabled(c.colliderOn);
  FxLog& flameLog = flame.AddComponent<FxLog>();
  ps.Emit(3);
  // The box spans y from 1.5 to 2.5, so the particles enter after about 18 frames and, if nothing
  // turns them, leave after about 30. They spend many frames inside, which is why one hit each
  // shows that contact is not reported again each frame.
  tw.frames(40);
  EXPECT_EQ(jetLog.count("hit Flame"), c.hits);
  EXPECT_EQ(flameLog.count("hit Jet"), c.hits);
  // Catches hits logged under another name, which the two counts above would miss.
  EXPECT_EQ(jetLog.seen.size() + flameLog.seen.size(), static_cast<size_t>(2 * c.hits)) << "nothing else";
  ASSERT_EQ(ps.particleCount(), c.survivors);
  for (const Particle& p : ps.particles()) EXPECT_NEAR(p.velocity.y, c.velocityY, 1e-4);
}

constexpr uint32_t kLayer8 = 1u << 8;

// Bounce scales the speed thrown back by a solid: 5 at 0.5 becomes -2.5. A trigger reports the hit
// and leaves the velocity at 5. A lifetime loss of 1 ends a particle at the hit, while 0.5 leaves
// these long-lived ones far more time than the test runs.
INSTANTIATE_TEST_SUITE_P(
    Table, Hits,
    ::testing::Values(HitCase{"TriggerPassedThrough", 8, kLayer8, true, true, 0, 0, 3, 3, 5},
                      HitCase{"LayerNotInTheMask", 3, kLayer8, true, true, 0, 0, 0, 3, 5},
                      HitCase{"DisabledCollider", 8, kLayer8, true, false, 0, 0, 0, 3, 5},
                      HitCase{"SolidFullBounce", 8, kLayer8, false, true, 1, 0, 3, 3, -5},
                      HitCase{"SolidHalfBounce", 8, kLayer8, false, true, 0.5f, 0, 3, 3, -2.5f},
                      HitCase{"LifetimeLossKills", 8, kLayer8, true, true, 0, 1, 3, 0, 0},
                      HitCase{"PartialLifetimeLoss", 8, kLayer8, true, true, 0, 0.5f, 3, 3, 5}),
    [](const auto& info) { return std::string(info.param.label); });

namespace {

// Puts out what it is told was hit: switches the hit object off.
class PutOut : public Script {
  RT_SCRIPT(PutOut)
 public:
  // Runs in the middle of the particle step, so later particles of the same frame must see the
  // object as already off.
  void OnParticleCollision(GameObject& other) override { other.SetActive(false); }
};

}  // namespace

// Three drops reach a flame in the same frame; the first puts it out. A flame that is out
// has no collider to hit, so the other two drops hit nothing: one hit is reported, to each
// side, not three.
TEST(ParticleSystem, DropsOfOneFrameOnAnObjectTheFirstSwitchedOffReportNoMoreHits) {
  TestWorld tw;
  ParticleSystem& ps = quietSystem(tw.world());
  FxLog& jetLog = ps.gameObject().AddComponent<FxLog>();
  // Sits beside the log on the jet, so the flame goes out while the jet's side is being told.
  ps.gameObject().AddComponent<PutOut>();
  ps.main.simulationSpace = SimulationSpace::World;
  ps.main.startSpeed = 5;
  ps.collision.enabled = true;
  ps.collision.collidesWith = 1u << 8;
  GameObject& flame = tw->createObject("Flame");
  flame.setLayer(8);
  flame.transform.setLocalPosition({0, 2, 0});
  flame.AddComponent<BoxCollider2D>(vec2(4, 1)).setIsTrigger(true);
  FxLog& flameLog = flame.AddComponent<FxLog>();
  ps.Emit(3);
  tw.frames(40);
  EXPECT_FALSE(flame.activeSelf());
  // The jet's scripts hear of a hit before those of the object hit. By the flame's turn it is
  // inactive, and its log stays empty.
  EXPECT_EQ(jetLog.count("hit Flame"), 1);
  EXPECT_TRUE(flameLog.seen.empty()) << "a switched-off object's scripts are not told";
}

TEST(ParticleSystem, AParticleRestingOnASolidReportsOneHit) {
  TestWorld tw;
  ParticleSystem& ps = quietSystem(tw.world());
  FxLog& log = ps.gameObject().AddComponent<FxLog>();
  ps.main.simulationSpace = SimulationSpace::World;
  ps.main.gravityModifier = 1;
  ps.collision.enabled = true;
  GameObject& floor = tw->createObject("Floor");
  // The box is 1 high, so its top is at -0.5, half a unit below the particle's start.
  floor.transform.setLocalPosition({0, -1, 0});
  floor.AddComponent<BoxCollider2D>(vec2(10, 1));
  ps.Emit(1);
  // The fall takes about a third of a second; the rest of the two seconds is spent in contact,
  // with gravity pressing the particle down in each step.
  tw.frames(120);
  EXPECT_EQ(log.count("hit Floor"), 1);
  ASSERT_EQ(ps.particleCount(), 1);
  EXPECT_GT(ps.particles()[0].position.y, -0.5f - 1e-3) << "held on top of the floor";
}

}  // namespace

// ---------------------------------------------------------------- the frame's walk

// Systems waiting for their moment are not stepped; one joins the walk when it plays or
// emits, and leaves it once it is stopped with no particles left.
TEST(ParticleFrame, OnlySystemsPlayingOrShowingParticlesAreStepped) {
  TestWorld tw;
  std::vector<ParticleSystem*> idle;
  for (int i = 0; i < 50; ++i) idle.push_back(&quietSystem(tw.world(), "Idle" + std::to_string(i)));
  const FxSystem& fx = tw->fx();
  // One frame lets the stopped, empty systems drop off the walk; they stay registered, hence 50
  // known and 0 awake.
  tw.frames(1);
  EXPECT_EQ(fx.particleSystemCount(), 50u);
  EXPECT_EQ(fx.awakeParticleSystemCount(), 0u);

  ParticleSystem& shot = *idle[20];
  shot.main.loop = false;
  shot.main.duration = 0.5f;
  shot.main.startLifetime = 0.25f;
  shot.emission.rateOverTime = 20;
  shot.Play();
  // Playing puts the system on the walk at once, without waiting for a frame.
  EXPECT_EQ(fx.awakeParticleSystemCount(), 1u);
  tw.frames(30);  // the cycle ends; its last particles still show
  EXPECT_FALSE(shot.isPlaying());
  EXPECT_GT(shot.particleCount(), 0);
  EXPECT_EQ(fx.awakeParticleSystemCount(), 1u);
  // Half a second more is twice the particles' 0.25 s life, so the last has ended and the system
  // can leave.
  tw.frames(30);
  EXPECT_EQ(shot.particleCount(), 0);
  EXPECT_EQ(fx.awakeParticleSystemCount(), 0u) << "done: off the walk";

  ParticleSystem& byHand = *idle[3];
  byHand.Emit(2);  // stopped, emits by hand
  EXPECT_EQ(fx.awakeParticleSystemCount(), 1u);
  // Six frames are 0.1 s. A system left off the walk would still show both particles, but with age
  // 0.
  tw.frames(6);
  ASSERT_EQ(byHand.particleCount(), 2);
  EXPECT_NEAR(byHand.particles()[0].age, 0.1f, 1e-4f) << "stepped once it emitted";
}

// Emission draws from the world's random numbers, so the order systems are stepped in shows
// in their particles: it is the order they joined in, whatever order they started in.
TEST(ParticleFrame, SystemsAreSteppedInTheOrderTheyJoinedWhateverOrderTheyStarted) {
  auto directions = [](bool secondStartsFirst) {
    // Both runs use the default seed, so a difference between them could come only from the
    // stepping order.
    TestWorld tw;
    ParticleSystem& first = quietSystem(tw.world(), "First");
    ParticleSystem& second = quietSystem(tw.world(), "Second");
    for (ParticleSystem* s : {&first, &second}) {
      s->emission.rateOverTime = 60;
      s->main.startSpeed = 2;
      s->shape.angle = 40;
    }
    // Takes both off the walk first, so that the Play calls below put them back in the order under
    // test.
    tw.frames(1);
    if (secondStartsFirst) {
      second.Play();
      first.Play();
    } else {
      first.Play();
      second.Play();
    }
    tw.frames(10);
    std::vector<float> out;
    // Collected in a fixed order, whichever system started first, so the two lists compare
    // position by position.
    for (ParticleSystem* s : {&first, &second})
      for (const Particle& p : s->particles()) out.push_back(p.velocity.x);
    return out;
  };
  const std::vector<float> inOrder = directions(false);
  // One particle a frame for ten frames from each system; this also keeps the comparison from
  // passing on two empty lists.
  ASSERT_EQ(inOrder.size(), 20u);
  EXPECT_EQ(directions(true), inOrder);
}

namespace {

// Starts two other systems when one of its particles hits something.
class StartOnHit : public Script {
  RT_SCRIPT(StartOnHit)
 public:
  Ref<ParticleSystem> a, b;
  void OnParticleCollision(GameObject&) override {
    // Each reference is looked up at the moment of the hit, and one that yields nothing is
    // skipped.
    for (Ref<ParticleSystem>* r : {&a, &b})
      if (ParticleSystem* s = r->get()) s->Play();
  }
};

}  // namespace

// A system started by a hit during the particle step is stepped in that same step when it
// joined after the system whose particle hit, and from the next frame when it joined before.
TEST(ParticleFrame, ASystemStartedDuringTheStepRunsThenOnlyIfItComesLaterInTheWalk) {
  TestWorld tw;
  // The order of these three lines is the point of the test: systems join the walk as they are
  // created, so the jet's turn falls between the other two.
  ParticleSystem& earlier = quietSystem(tw.world(), "Earlier", {10, 0, 0});
  ParticleSystem& jet = quietSystem(tw.world(), "Jet");
  ParticleSystem& later = quietSystem(tw.world(), "Later", {-10, 0, 0});
  for (ParticleSystem* s : {&earlier, &later}) s->emission.rateOverTime = 600;  // ten a frame
  jet.main.simulationSpace = SimulationSpace::World;
  // 30 units a second is 0.5 a frame. The box below spans y from 0.25 to 0.75, so the first step
  // ends in its middle.
  jet.main.startSpeed = 30;  // reaches the box in its first step
  jet.collision.enabled = true;
  jet.collision.collidesWith = 1u << 8;
  StartOnHit& starter = jet.gameObject().AddComponent<StartOnHit>();
  starter.a = Ref<ParticleSystem>(&earlier);
  starter.b = Ref<ParticleSystem>(&later);
  GameObject& box = tw->createObject("Box");
  box.setLayer(8);
  box.transform.setLocalPosition({0, 0.5f, 0});
  box.AddComponent<BoxCollider2D>(vec2(4, 0.5f)).setIsTrigger(true);
  tw.frames(1);  // the stopped systems leave the walk
  ASSERT_EQ(tw->fx().awakeParticleSystemCount(), 0u);
  // Only the jet wakes; the other two stay off the walk until the hit starts them.
  jet.Emit(1);
  tw.frames(1);
  ASSERT_TRUE(earlier.isPlaying() && later.isPlaying()) << "the hit came in the first step";
  EXPECT_EQ(later.particleCount(), 10) << "stepped after the jet in the same walk";
  EXPECT_EQ(earlier.particleCount(), 0) << "its turn in this walk had passed";
  ASSERT_EQ(jet.particleCount(), 1);
  // Adding systems to the walk while it runs must not make it visit the jet twice.
  EXPECT_NEAR(jet.particles()[0].age, 1.0f / 60, 1e-5f) << "the jet itself is stepped once";
  // From here both are stepped once a frame at ten particles each, so the later system stays one
  // frame, or ten particles, ahead.
  tw.frames(1);
  EXPECT_EQ(earlier.particleCount(), 10);
  EXPECT_EQ(later.particleCount(), 20);
}
