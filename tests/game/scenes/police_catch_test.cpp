// The chase's thieves as a small child catches them, with one finger and a tap that lands
// off the thief's middle by up to a finger's width (tests/game/scenes/police_child_chase.h):
// in the bank's chase and on every track of the jewellery shop's, most thieves are caught,
// and the thieves show clear of the car, the pedals and the banner where the child taps.
#include <gtest/gtest.h>

#include <iostream>
#include <set>

#include "tests/game/scenes/police_child_chase.h"

namespace {

void expectMostCaught(bool bank, const std::vector<uint64_t>& seeds, std::set<std::string>* tracks = nullptr) {
  for (uint64_t seed : seeds) {
    const rt::test::ChildChase c = rt::test::chaseLikeAChild(bank, seed);
    std::cout << (bank ? "bank" : "jewellery") << " seed " << seed << " (" << c.track << "): " << c.caught << " of "
              << c.thieves << " caught, " << c.covered.size() << " covered";
    for (const std::string& k : c.covered) std::cout << "; " << k;
    std::cout << "\n";
    EXPECT_EQ(c.thieves, 11) << "seed " << seed;
    EXPECT_GE(c.caught, 9) << "seed " << seed << ", " << c.track;
    EXPECT_TRUE(c.reachedJail) << "seed " << seed;
    // Where the child taps, the thief shows clear of the car, the pedals and the banner (one
    // thief may be reached as the car rolls up to it).
    EXPECT_LE(c.covered.size(), 1u) << "seed " << seed;
    if (tracks) tracks->insert(c.track);
  }
}

}  // namespace

TEST(PoliceBankCatch, AChildCatchesMostThievesOfTheBankChase) { expectMostCaught(true, {1, 2, 3, 4}); }

TEST(PoliceJewelCatch, AChildCatchesMostThievesOnEveryTrackOfTheJewelleryChase) {
  std::set<std::string> tracks;
  expectMostCaught(false, {1, 2, 3, 4, 5, 6}, &tracks);
  EXPECT_EQ(tracks.size(), 3u) << "the seeds play every track";
}
