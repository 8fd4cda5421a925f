/*
 * Turns string values into prompts, web pages and quitting. A main button sends a value such as
 * "Rate"; this fills the shared prompt and wires its two answer buttons to send "RateYes" or
 * "RateNo" back into the same handler, which then acts on the answer or hides the prompt. Start
 * wires the main buttons once, while the answer buttons are wired afresh each time a prompt is
 * filled.
 */
#include "game/menus/PopUpManager.h"

#include "engine/platform/os_services.h"
#include "game/ads/AdsManagerCustom.h"
#include "game/core/SoundManager.h"
#include "game/settings.h"

namespace rt {

namespace {

// `val` is both the lookup key and the stem of the answers: "More" gives "MoreYes" and "MoreNo",
// so a new row also needs its three values handled in onMainButtonClicked.
struct PromptText {
  const char* val;
  const char* heading;
  const char* question;
};

constexpr PromptText kPrompts[] = {
    {"Rate", "RATE US", "DO YOU WANT TO RATE THIS GAME?"},
    {"More", "MORE GAMES", "DO YOU WANT TO VISIT OUR MORE GAMES?"},
    {"Privacy", "PRIVACY POLICY", "DO YOU WANT TO VISIT OUR PRIVACY POLICY?"},
    {"Exit", "EXIT GAME", "DO YOU WANT TO QUIT THE GAME?"},
};

}  // namespace

PopUpManager::PopUpManager()
    : moreGamesLink(currentSettings().moreGamesPage), privacyPolicyLink(currentSettings().privacyPolicyPage) {}

void PopUpManager::Describe(eng::ScriptTypeBuilder<PopUpManager>& t) {
  t.field("rateButton", &PopUpManager::rateButton);
  t.field("moreButton", &PopUpManager::moreButton);
  t.field("exitButton", &PopUpManager::exitButton);
  t.field("privacyButton", &PopUpManager::privacyButton);
  t.field("yes", &PopUpManager::yes);
  t.field("no", &PopUpManager::no);
  t.field("heading", &PopUpManager::heading);
  t.field("description", &PopUpManager::description);
  t.field("moreGamesLink", &PopUpManager::moreGamesLink);
  t.field("privacyPolicyLink", &PopUpManager::privacyPolicyLink);
  t.field("level3", &PopUpManager::level3);
  t.field("level7", &PopUpManager::level7);
  t.field("grownUpCheck", &PopUpManager::grownUpCheck);
  t.method("onMainButtonClicked", &PopUpManager::onMainButtonClicked);
}

// A listener that calls onMainButtonClicked(val) through a handle, so that a button that
// outlives this script logs one line instead of calling into a destroyed script.
void PopUpManager::wire(eng::Button& button, const std::string& val) {
  const eng::Ref<PopUpManager> self(this);
  button.onClick.AddListener([self, val] { self->onMainButtonClicked(val); });
}

void PopUpManager::Start() {
  wire(*rateButton, "Rate");
  wire(*moreButton, "More");
  wire(*exitButton, "Exit");
  // Where the game cannot quit (in a browser) the exit button would only ask in vain.
  if (!world().os().canQuit()) exitButton->gameObject().SetActive(false);
  wire(*privacyButton, "Privacy");
  instance = eng::Ref<PopUpManager>(this);
}

void PopUpManager::setPromptShown(bool shown) { transform().child(0).gameObject().SetActive(shown); }

void PopUpManager::openPage(const std::string& url) {
  eng::OsServices& os = world().os();
  if (!currentSettings().grownUpCheck) {
    os.OpenURL(url);
    return;
  }
  // The action may run long after this call has returned, once the second digit is typed, so it
  // keeps its own copy of `url` instead of a reference.
  grownUpCheck->Ask([&os, url] { os.OpenURL(url); });
}

void PopUpManager::onMainButtonClicked(const std::string& val) {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect3(sm.buttonClick);
  if (val.empty()) return;

  if (val == "Rate" || val == "More" || val == "Privacy") {
    UpdatePopUpStatus(val);
    setPromptShown(true);
  } else if (val == "Exit") {
    UpdatePopUpStatus(val);
    setPromptShown(true);
    AdsManagerCustom::RequestInterstitial();
  } else if (val == "RateYes" || val == "MoreYes" || val == "PrivacyYes") {
    const std::string url = val == "RateYes"   ? storePageOf(currentSettings(), world().os().packageIdentifier())
                            : val == "MoreYes" ? moreGamesLink
                                               : privacyPolicyLink;
    openPage(url);
    setPromptShown(false);
    // openPage may only have put up the check, so the prompt is hidden without waiting for the
    // result. When the yes listener made this call, `val` refers to the string held by that
    // listener, so `val` must not be read once the listeners are removed.
    yes->onClick.RemoveAllListeners();
  } else if (val == "ExitYes") {
    world().os().Quit();
  } else if (val == "RateNo" || val == "MoreNo" || val == "PrivacyNo" || val == "ExitNo") {
    setPromptShown(false);
  }
}

void PopUpManager::UpdatePopUpStatus(const std::string& val) {
  const PromptText* prompt = nullptr;
  for (const PromptText& p : kPrompts)
    if (val == p.val) prompt = &p;
  if (!prompt) return;
  heading->text = prompt->heading;
  description->text = prompt->question;
  // The old answers have to go first: after "Rate" and then "Privacy", yes would otherwise send
  // both "RateYes" and "PrivacyYes".
  yes->onClick.RemoveAllListeners();
  no->onClick.RemoveAllListeners();
  wire(*yes, val + "Yes");
  wire(*no, val + "No");
}

}  // namespace rt
