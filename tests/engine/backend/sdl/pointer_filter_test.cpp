// Mouse and touch as the one pointer.
#include <gtest/gtest.h>

#include <functional>

#include "engine/backend/sdl/pointer_filter.h"

using namespace eng;

namespace {

using Step = std::function<void(PointerFilter&)>;

// Replays a list of mouse and finger calls on a pointer filter and compares the events that come
// out, written as a short text. The helpers below build the steps as closures, the parameterised
// test runs them in order on a fresh filter, and describe() turns what take() returns into the
// expected form.
struct Sequence {
  const char* label;
  std::vector<Step> steps;
  std::string expected;  // each event as D/M/U and its x
};
void PrintTo(const Sequence& c, std::ostream* os) { *os << c.label; }

// The x is cut to a whole number and events are parted by one space, so a press and release at 1
// read "D1 U1". No events give an empty text.
std::string describe(const std::vector<PointerRawEvent>& events) {
  std::string s;
  for (const PointerRawEvent& e : events) {
    if (!s.empty()) s += ' ';
    s += e.action == PointerAction::Down ? 'D' : e.action == PointerAction::Up ? 'U' : 'M';
    s += std::to_string(static_cast<int>(e.position.x));
  }
  return s;
}

// These helpers capture by value because the steps run long after the helper has returned. Only x
// varies, as describe() leaves y out.
Step mouseDown(float x) { return [x](PointerFilter& f) { f.mouseDown({x, 0}); }; }
Step mouseMove(float x) { return [x](PointerFilter& f) { f.mouseMove({x, 0}); }; }
Step mouseUp(float x) { return [x](PointerFilter& f) { f.mouseUp({x, 0}); }; }
// The multi-touch setting goes in with each press, so a multi-touch case has to pass true for
// every finger.
Step down(int id, float x, bool multi = false) { return [=](PointerFilter& f) { f.fingerDown(id, {x, 0}, multi); }; }
Step move(int id, float x) { return [=](PointerFilter& f) { f.fingerMove(id, {x, 0}); }; }
Step up(int id, float x) { return [=](PointerFilter& f) { f.fingerUp(id, {x, 0}); }; }
Step cancel() { return [](PointerFilter& f) { f.cancel(); }; }

class PointerSequence : public ::testing::TestWithParam<Sequence> {};

TEST_P(PointerSequence, BecomesTheOnePointersEvents) {
  PointerFilter f;
  for (const Step& s : GetParam().steps) s(f);
  EXPECT_EQ(describe(f.take()), GetParam().expected);
  // take() must also empty the filter, or the next call would deliver the same events again.
  EXPECT_TRUE(f.take().empty()) << "taken once";
}

// A second finger is ignored while the first is down, but it still counts as resting after the
// first lifts. Finger 3 is then refused without multi-touch and accepted with it, giving D9 U9.
// Moves at 2, 3 and 4 collapse into M4. A cancel after a move to 4 releases at 4, and the finger's
// own lift at 8 adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointerSequence,
    ::testing::Values(
        Sequence{"MouseClick", {mouseDown(1), mouseUp(1)}, "D1 U1"},
        Sequence{"MovesWithoutAPressAreNotThePointers", {mouseMove(5), mouseDown(1), mouseUp(1), mouseMove(9)}, "D1 U1"},
        Sequence{"MovesMergeIntoTheLast", {mouseDown(1), mouseMove(2), mouseMove(3), mouseMove(4), mouseUp(4)}, "D1 M4 U4"},
        Sequence{"FingerDrag", {down(7, 1), move(7, 2), move(7, 3), up(7, 3)}, "D1 M3 U3"},
        Sequence{"OnlyTheFirstFingerCounts", {down(1, 1), down(2, 50), move(2, 60), move(1, 2), up(2, 60), up(1, 2)}, "D1 M2 U2"},
        Sequence{"TheFirstFingerCountsWithMultiTouchToo", {down(1, 1, true), down(2, 50, true), up(2, 50), up(1, 1)}, "D1 U1"},
        Sequence{"WithoutMultiTouchARestingFingerBlocksNewPresses", {down(1, 1), down(2, 5), up(1, 1), down(3, 9), up(3, 9)}, "D1 U1"},
        Sequence{"WithMultiTouchANewFingerPressesBesideARestingOne",
                 {down(1, 1, true), down(2, 5, true), up(1, 1), down(3, 9, true), up(3, 9)}, "D1 U1 D9 U9"},
        Sequence{"AfterAllFingersLiftAPressCanStart", {down(1, 1), down(2, 5), up(1, 1), up(2, 5), down(3, 9)}, "D1 U1 D9"},
        Sequence{"MouseIgnoredDuringATouch", {down(1, 1), mouseDown(5), mouseUp(5), up(1, 1)}, "D1 U1"},
        Sequence{"TouchIgnoredDuringAClick", {mouseDown(1), down(1, 5), up(1, 5), mouseUp(2)}, "D1 U2"},
        Sequence{"CancelEndsAPressWhereItWas", {down(1, 1), move(1, 4), cancel(), up(1, 8)}, "D1 M4 U4"},
        Sequence{"CancelWithoutAPressDoesNothing", {cancel()}, ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(DirectionKeys, EitherKeyHoldsItsDirection) {
  DirectionKeys k;
  k.a = true;
  k.leftArrow = true;
  // Letting go of one key must not end the direction while the other is held, which is why each
  // key has its own flag.
  k.a = false;
  EXPECT_TRUE(k.left());
  EXPECT_FALSE(k.right());
  k.leftArrow = false;
  k.d = true;
  EXPECT_FALSE(k.left());
  EXPECT_TRUE(k.right());
}

}  // namespace
