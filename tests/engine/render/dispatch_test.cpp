/*
 * Plays presses, moves and releases into a small scene and checks which objects hear them and in
 * what order. The fixture's boxes and buttons carry probes, and probes and button listeners write
 * into one shared journal, so the order between different receivers shows as well. A test acts,
 * compares the whole journal and clears it before the next step. The cases run from choosing the
 * target, through clicks, drags and objects lost while pressed, to a slider that turns pointer
 * positions into values.
 */
#include <gtest/gtest.h>

#include "engine/render/ui/text.h"
#include "tests/engine/render/ui_fixture.h"
#include "tests/support/pointer.h"
#include "tests/support/test_world.h"

using namespace eng;
using namespace rt::test;

namespace {

// 1920x1080 screen, camera at the origin showing 10 units of height: 108 pixels a unit,
// screen centre at world (0, 0). The canvas maps one canvas unit to one pixel.
// Receivers on one object run in component order: the fixture's buttons come before their
// probes.
class Dispatch : public ::testing::Test {
 protected:
  Dispatch() {
    addCamera(tw.world());
    canvas = &addCanvas(tw.world());
  }
  // Gives the pixel at which a world point is seen, so tests can aim at colliders in world units.
  vec2 at(vec3 world) { return screenPointOfWorld(tw.world(), world); }
  // The box is 2x2 world units, which is 216 px on each side of this screen.
  GameObject& probedBox(const std::string& name, vec3 pos, const std::string& layer = "Default", int order = 0) {
    GameObject& o = addBox(tw.world(), name, pos, {2, 2}, layer, order);
    addProbe<Probe>(o, j, name);
    return o;
  }
  Button& probedButton(const std::string& name, ElementSpec s = {}) {
    Button& b = addButton(tw.world(), canvas->gameObject(), name, s);
    addProbe<Probe>(b.gameObject(), j, name);
    // The listeners keep their own copy of the name, because the parameter is a reference that may
    // be gone by the time a click comes.
    b.onClick.AddListener([this, name] { j.push_back(name + " onClick"); });
    b.onPress.AddListener([this, name] { j.push_back(name + " onPress"); });
    b.onRelease.AddListener([this, name] { j.push_back(name + " onRelease"); });
    return b;
  }

  TestWorld tw;
  Canvas* canvas = nullptr;
  Journal j;
};

TEST_F(Dispatch, UiComesBeforeCollidersAndPanelsHideWhatIsBehind) {
  probedBox("box", {0, 0, 0});
  Button& b = probedButton("button");
  GameObject& label = tw->createObject("label", &b.gameObject());
  label.AddComponent<RectTransform>();
  label.AddComponent<Text>("Play");  // a raycast target without a handler of its own

  tapObject(tw.world(), label);  // goes to the nearest handler up the chain
  EXPECT_EQ(j, (Journal{"button onPress", "button down", "button onRelease", "button up", "button onClick",
                        "button click"}));
  j.clear();
  // 0.8 units are 86.4 px from the centre: outside the button's half width of 50 px, inside the
  // box's 108 px.
  tapWorld(tw.world(), {0.8f, 0, 0});  // beside the 100 px button, still on the box
  EXPECT_EQ(j, (Journal{"box down", "box up", "box click"}));

  // Order 5 puts this canvas above the fixture's. Its panel has no probe, so a tap it takes leaves
  // the journal empty.
  Canvas& top = addCanvas(tw.world(), "Popup", 5);
  RectTransform& panel = addElement(tw.world(), top.gameObject(), "panel",
                                    {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
  j.clear();
  tap(tw.world(), at({0.8f, 0, 0}));
  EXPECT_TRUE(j.empty()) << "a full-screen panel takes the tap";
  top.setEnabled(false);
  tap(tw.world(), at({0.8f, 0, 0}));
  EXPECT_EQ(j, (Journal{"box down", "box up", "box click"})) << "a disabled canvas takes nothing";
  top.setEnabled(true);
  j.clear();
  // The canvas is enabled again at this point, so the flag alone lets the tap through to the box.
  panel.gameObject().findComponent<Image>()->raycastTarget = false;
  tap(tw.world(), at({0.8f, 0, 0}));
  EXPECT_EQ(j, (Journal{"box down", "box up", "box click"}));
}

TEST_F(Dispatch, TopmostUiElementWins) {
  probedButton("under");
  Button& over = probedButton("over");
  Canvas& second = addCanvas(tw.world(), "Second", -1);
  Button& other = addButton(tw.world(), second.gameObject(), "other");
  other.onClick.AddListener([this] { j.push_back("other onClick"); });
  // Taps the centre, where all three buttons overlap, and keeps just the onClick lines; the
  // probes' own lines end in "click" and are dropped.
  auto clicked = [&] {
    j.clear();
    tap(tw.world(), {960, 540});
    std::vector<std::string> out;
    for (const auto& e : j)
      if (e.ends_with("onClick")) out.push_back(e);
    return out;
  };
  EXPECT_EQ(clicked(), (std::vector<std::string>{"over onClick"}));  // later sibling on top
  // The first sibling lies at the back, so the other button is now on top.
  over.transform().setAsFirstSibling();
  EXPECT_EQ(clicked(), (std::vector<std::string>{"under onClick"}));
  second.sortingOrder = 0;  // same order: the later canvas is on top
  EXPECT_EQ(clicked(), (std::vector<std::string>{"other onClick"}));
  second.sortingOrder = -1;
  // Both orders are negative now: -1 still beats -2, so what counts is how they compare and not
  // their sign.
  canvas->sortingOrder = -2;
  EXPECT_EQ(clicked(), (std::vector<std::string>{"other onClick"}));
}

struct StackCase {
  const char* what;
  const char* layerA;
  int orderA;
  float zA;
  const char* layerB;
  int orderB;
  float zB;
  const char* winner;  // B is created after A
};

// Together the rows fix the ranking: layer first, then order within the layer, then the smaller z,
// and last the later creation. In the final row A is nearer at z -5 but loses to B's order of 1.
const StackCase kStacks[] = {
    {"full tie: the later one", "Default", 0, 0, "Default", 0, 0, "B"},
    {"higher layer beats order", "Drag", 0, 0, "Default", 10, 0, "A"},
    {"higher order in the same layer", "Work", 2, 0, "Work", 1, 0, "A"},
    {"nearer the camera on a tie", "Default", 0, -1, "Default", 0, 0, "A"},
    {"order beats nearness", "Default", 0, -5, "Default", 1, 0, "B"},
};

// Adds a parameter to the existing fixture, so the table rows can use its helpers and journal.
class ColliderStack : public Dispatch, public ::testing::WithParamInterface<StackCase> {};

TEST_P(ColliderStack, TopmostColliderTakesThePress) {
  const StackCase& c = GetParam();
  probedBox("A", {0, 0, c.zA}, c.layerA, c.orderA);
  probedBox("B", {0.5f, 0, c.zB}, c.layerB, c.orderB);
  // A covers x from -1 to 1 and B from -0.5 to 1.5, so 0.25 lies on both.
  press(tw.world(), at({0.25f, 0, 0}));
  // Exactly one entry means the losing box heard nothing. It also has to hold before j[0] is read.
  ASSERT_EQ(j.size(), 1u) << c.what;
  EXPECT_EQ(j[0], std::string(c.winner) + " down") << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, ColliderStack, ::testing::ValuesIn(kStacks));

TEST_F(Dispatch, DisabledCollidersInactiveObjectsAndDisabledScriptsAreIgnored) {
  probedBox("low", {0, 0, 0}, "Default", 0);
  GameObject& high = probedBox("high", {0, 0, 0}, "Default", 1);
  auto* collider = high.findComponent<BoxCollider2D>();
  collider->setEnabled(false);
  press(tw.world(), {960, 540});
  release(tw.world(), {960, 540});
  collider->setEnabled(true);
  high.SetActive(false);
  press(tw.world(), {960, 540});
  release(tw.world(), {960, 540});
  high.SetActive(true);
  high.findComponent<Probe>()->setEnabled(false);  // the press lands on high, but its script is off
  press(tw.world(), {960, 540});
  release(tw.world(), {960, 540});
  // Three taps, two sets of lines: the third still lands on high, whose script is off, and is not
  // handed down to low.
  EXPECT_EQ(j, (Journal{"low down", "low up", "low click", "low down", "low up", "low click"}));
}

TEST_F(Dispatch, NonInteractableButtonGetsNoClickOrPress) {
  Button& b = probedButton("b");
  b.interactable = false;
  tapObject(tw.world(), b.gameObject());
  EXPECT_EQ(j, (Journal{"b down", "b up", "b click"}));  // its scripts still hear the pointer
  // The tint follows the interactable flag, so the button looks disabled although its probe still
  // hears the tap.
  EXPECT_EQ(b.tint(), b.disabledColor);
  b.interactable = true;
  j.clear();
  tapObject(tw.world(), b.gameObject());
  EXPECT_EQ(j, (Journal{"b onPress", "b down", "b onRelease", "b up", "b onClick", "b click"}));
}

TEST_F(Dispatch, ClickOnlyWhenReleasedOverThePressedObject) {
  Button& a = probedButton("a", {.position = {-200, 0}});
  probedButton("b", {.position = {200, 0}});
  // One canvas unit is one pixel here, so 400 px to the right of a is the centre of b.
  const vec2 pa = screenPointOf(tw.world(), a.gameObject()), pb = pa + vec2(400, 0);
  press(tw.world(), pa);
  release(tw.world(), pb);
  // There is no move before the release, yet the jump to b still produces begin and drag first.
  // The whole sequence belongs to a: b hears nothing, and no click follows.
  EXPECT_EQ(j, (Journal{"a onPress", "a down", "a begin", "a drag", "a onRelease", "a up", "a end"}));
  j.clear();
  press(tw.world(), pa);
  moveTo(tw.world(), pb);
  moveTo(tw.world(), pa + vec2(3, 0));
  release(tw.world(), pa + vec2(3, 0));
  // Having been dragged away does not cancel the click; what counts is that the release is over a
  // again. The click comes before the end of the drag.
  EXPECT_EQ(j, (Journal{"a onPress", "a down", "a begin", "a drag", "a drag", "a onRelease", "a up", "a onClick",
                        "a click", "a end"}));
}

TEST_F(Dispatch, DragBeginsPastTheThresholdAndEndsAfterTheRelease) {
  GameObject& box = probedBox("box", {0, 0, 0});
  Probe& p = *box.findComponent<Probe>();
  const vec2 start{960, 540};
  press(tw.world(), start);
  // The distance is sqrt(36 + 64) = 10, so a drag needs more than 10 px.
  moveTo(tw.world(), start + vec2(6, 8));  // exactly 10 px: not yet a drag
  EXPECT_EQ(j, (Journal{"box down"}));
  moveTo(tw.world(), start + vec2(30, 0));
  EXPECT_EQ(j, (Journal{"box down", "box begin", "box drag"}));
  // Measured from the previous pointer position (6, 8) and not from the press: 30 - 6 = 24 and 0 -
  // 8 = -8. The move below the threshold still counted as a position.
  EXPECT_EQ(p.last.delta, vec2(24, -8));
  moveTo(tw.world(), start + vec2(54, 0));
  EXPECT_EQ(p.last.delta, vec2(24, 0));
  EXPECT_EQ(p.last.pressPosition, start);
  EXPECT_EQ(p.last.pointerPress.get(), &box);
  // 54 px at 108 px a unit are half a unit.
  expectNear(p.last.worldPosition, {0.5f, 0, 0});
  release(tw.world(), start + vec2(54, 0));
  EXPECT_EQ(j, (Journal{"box down", "box begin", "box drag", "box drag", "box up", "box click", "box end"}));
  EXPECT_EQ(tw->events().pressedObject(), nullptr);
}

TEST_F(Dispatch, ObjectsLostWhilePressedGetNothingMore) {
  GameObject& doomed = probedBox("doomed", {0, 0, 0});
  // The object goes away in its own press handler, so the moves and the release that follow have
  // no receiver.
  doomed.findComponent<Probe>()->destroyOnDown = true;
  drag(tw.world(), {960, 540}, {1100, 540}, 0.1f);
  EXPECT_EQ(j, (Journal{"doomed down"}));
  EXPECT_EQ(tw->find("doomed"), nullptr);

  j.clear();
  Button& b = probedButton("hidden");
  b.gameObject().findComponent<Probe>()->hideOnBeginDrag = true;
  drag(tw.world(), screenPointOf(tw.world(), b.gameObject()), {1100, 540}, 0.1f);
  // Once hidden, the button gets no drag, release, up or end, not even onRelease.
  EXPECT_EQ(j, (Journal{"hidden onPress", "hidden down", "hidden begin"}));
  // The pressed state is cleared all the same, so the button is not left stuck down.
  EXPECT_FALSE(b.isPressed());
  EXPECT_EQ(tw->log().errorCount(), 0);
}

TEST_F(Dispatch, HoldButtonPressAndReleaseComeInPairs) {
  Button& gas = probedButton("gas");
  const vec2 p = screenPointOf(tw.world(), gas.gameObject());
  press(tw.world(), p);
  EXPECT_TRUE(gas.isPressed());
  EXPECT_EQ(gas.tint(), gas.pressedColor);
  tw.frames(10);
  gas.interactable = false;  // switched off while held: the release still comes
  release(tw.world(), p);
  // The ten held frames add no lines. The release is reported because a press was, but onClick
  // needs a button that is interactable at that moment.
  EXPECT_EQ(j, (Journal{"gas onPress", "gas down", "gas onRelease", "gas up", "gas click"}));
  j.clear();
  tap(tw.world(), p);
  // The button is still switched off, so this tap brings no onPress and therefore no onRelease.
  EXPECT_EQ(j, (Journal{"gas down", "gas up", "gas click"}));
}

TEST_F(Dispatch, AMissingReferenceInAHandlerIsOneLineAndTheOthersGoOn) {
  GameObject& box = probedBox("box", {0, 0, 0});
  box.findComponent<Probe>()->touchMissingOnDown = true;
  addProbe<Probe>(box, j, "second");
  tapObject(tw.world(), box);
  // The first probe writes its line before it fails. The second probe still hears the same press,
  // and the failing one goes on to get its up and click.
  EXPECT_EQ(j, (Journal{"box down", "second down", "box up", "second up", "box click", "second click"}));
  ASSERT_EQ(tw->log().errorCount(), 1);
  EXPECT_NE(tw->log().lines()[0].text.find("Probe.OnPointerDown"), std::string::npos);
}

TEST_F(Dispatch, SliderFollowsThePointerAlongItsWidth) {
  GameObject& o = tw->createObject("slider", &canvas->gameObject());
  auto& rt = o.AddComponent<RectTransform>();
  rt.setSizeDelta({400, 40});
  o.AddComponent<Image>();
  Slider& s = o.AddComponent<Slider>();
  s.setMaxValue(10);
  GameObject& fill = tw->createObject("fill", &o);
  auto& fillRt = fill.AddComponent<RectTransform>();
  // The slider shows its value by moving this rectangle's right anchor: 7.5 of 10 gives an anchor
  // of 0.75.
  s.fillRect = fillRt;
  std::vector<float> heard;
  s.onValueChanged.AddListener([&](float v) { heard.push_back(v); });

  // The slider is 400 px wide around the screen centre, so it starts at x 760. A press 100 px in
  // is a quarter of the range, 2.5 of 10.
  const float left = 960 - 200;
  press(tw.world(), {left + 100, 540});
  EXPECT_FLOAT_EQ(s.value(), 2.5f);
  moveTo(tw.world(), {left + 300, 560});  // height does not matter while held
  EXPECT_FLOAT_EQ(s.value(), 7.5f);
  EXPECT_FLOAT_EQ(fillRt.anchorMax().x, 0.75f);
  moveTo(tw.world(), {left + 900, 540});  // past the end: clamped
  release(tw.world(), {left + 900, 540});
  // Three values for the press and two moves: the release at the same spot adds no fourth.
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_FLOAT_EQ(heard[0], 2.5f);
  EXPECT_FLOAT_EQ(heard[1], 7.5f);
  EXPECT_FLOAT_EQ(heard[2], 10);

  s.setWholeNumbers(true);
  drag(tw.world(), {left, 540}, {left + 250, 540}, 0.2f);
  EXPECT_FLOAT_EQ(s.value(), 6);  // 6.25 rounded
  s.interactable = false;
  // 40 px in would mean a value of 1; staying at 6 shows that the drag was ignored.
  drag(tw.world(), {left, 540}, {left + 40, 540}, 0.1f);
  EXPECT_FLOAT_EQ(s.value(), 6);
  s.setMaxValue(4);  // the range clamps the value and says so
  EXPECT_FLOAT_EQ(s.value(), 4);
  EXPECT_FLOAT_EQ(heard.back(), 4);
}

}  // namespace
