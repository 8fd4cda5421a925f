/*
 * Builds in code a scene in which the prompt buttons, the yes/no prompt and the grown-up check can
 * be tapped as in the game. PopUpManager sits on the parent of the prompt and GrownUpCheck on the
 * parent of its panel, so both components stay on active objects while what they show is hidden.
 * The references are assigned during the build, before the scene's first frame.
 */
#pragma once
// A title-like scene with the four prompt buttons, the shared yes/no prompt (child 0 of the
// "Prompts" object), the grown-up check with its digit pad, a sound manager and an ad
// manager (test mode). Object names: RateButton, MoreButton, ExitButton, PrivacyButton;
// Prompt with Heading, Description, YesButton, NoButton; CheckPanel with Question, Typed,
// Digit0..Digit9 and CheckClose.
#include <string>

#include "engine/render/camera.h"
#include "engine/render/ui/button.h"
#include "game/ads/AdsManagerCustom.h"
#include "game/menus/GrownUpCheck.h"
#include "game/menus/PopUpManager.h"
#include "game/scenes/SceneKit.h"
#include "tests/game/menus/menu_kit.h"

namespace rt::test {

// Turning this off leaves the manager's grownUpCheck reference unset, which lets a test ask for a
// check that the scene lacks.
struct PromptsOptions {
  bool withCheck = true;  // the scene has a grown-up check
};

inline void buildPromptsScene(eng::World& w, PromptsOptions opt = {}) {
  eng::Camera& camera = addMainCamera(w);
  addSoundManager(w);
  w.createObject("AdManager").AddComponent<AdsManagerCustom>().isTestMode = true;

  eng::GameObject& canvas = addCanvas(w, "Canvas", camera);
  eng::Button& rate = addButton(w, canvas, "RateButton", "button_rate", {-600, 420}, {150, 150});
  eng::Button& more = addButton(w, canvas, "MoreButton", "button_more", {-200, 420}, {150, 150});
  eng::Button& exit = addButton(w, canvas, "ExitButton", "button_exit", {200, 420}, {150, 150});
  eng::Button& privacy = addButton(w, canvas, "PrivacyButton", "button_privacy", {600, 420}, {150, 150});

  eng::GameObject& prompts = w.createObject("Prompts", &canvas);
  prompts.AddComponent<eng::RectTransform>().setSizeDelta({1000, 600});
  // Has to be the first object created under Prompts, because the prompt is found as child 0.
  eng::GameObject& prompt = w.createObject("Prompt", &prompts);
  prompt.AddComponent<eng::RectTransform>().setSizeDelta({1000, 600});
  eng::Text& heading = addText(w, prompt, "Heading", {0, 200});
  eng::Text& description = addText(w, prompt, "Description", {0, 60});
  eng::Button& yes = addButton(w, prompt, "YesButton", "button_yes", {-200, -150}, {200, 120});
  eng::Button& no = addButton(w, prompt, "NoButton", "button_no", {200, -150}, {200, 120});
  prompt.SetActive(false);

  auto& pm = prompts.AddComponent<PopUpManager>();
  pm.rateButton = eng::Ref<eng::Button>(&rate);
  pm.moreButton = eng::Ref<eng::Button>(&more);
  pm.exitButton = eng::Ref<eng::Button>(&exit);
  pm.privacyButton = eng::Ref<eng::Button>(&privacy);
  pm.yes = eng::Ref<eng::Button>(&yes);
  pm.no = eng::Ref<eng::Button>(&no);
  pm.heading = eng::Ref<eng::Text>(&heading);
  pm.description = eng::Ref<eng::Text>(&description);

  // Leaves before the holder exists, so neither the component nor the panel is in the scene.
  if (!opt.withCheck) return;
  eng::GameObject& holder = w.createObject("GrownUp", &canvas);
  holder.AddComponent<eng::RectTransform>();
  eng::GameObject& panel = w.createObject("CheckPanel", &holder);
  panel.AddComponent<eng::RectTransform>().setSizeDelta({1900, 1000});
  auto& check = holder.AddComponent<GrownUpCheck>();
  check.panel = panel.ref();
  check.question = eng::Ref<eng::Text>(&addText(w, panel, "Question", {0, 250}));
  check.typed = eng::Ref<eng::Text>(&addText(w, panel, "Typed", {0, 120}));
  // Ascending order keeps the index in digits equal to the digit on the button. Digit 0 sits at x
  // = -720 and digit 9 at -720 + 160 * 9 = 720; with a width of 140, neighbours are 20 apart and
  // do not overlap.
  for (int d = 0; d < 10; ++d)
    check.digits.push_back(eng::Ref<eng::Button>(
        &addButton(w, panel, "Digit" + std::to_string(d), "digit", {-720.0f + 160.0f * d, -330}, {140, 140})));
  check.closeButton = eng::Ref<eng::Button>(&addButton(w, panel, "CheckClose", "button_close", {800, 400}, {120, 120}));
  panel.SetActive(false);
  pm.grownUpCheck = eng::Ref<GrownUpCheck>(&check);
}

}  // namespace rt::test
