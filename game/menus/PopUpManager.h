#pragma once
// The four prompts of the title menu: rate the game, more games, the privacy policy and
// quitting. Each main button fills the one shared yes/no prompt (child 0 of this script's
// object) with a heading and a question and wires its yes and no buttons. Every action goes
// through onMainButtonClicked with a string value, so buttons and events can also call it
// by name. Before a store or web page opens, a grown-up passes the check (when the settings
// file switches it on).
#include <string>

#include "engine/world/world.h"
#include "engine/render/ui/button.h"
#include "engine/render/ui/text.h"
#include "game/menus/GrownUpCheck.h"

namespace rt {

class PopUpManager : public eng::Script {
  RT_SCRIPT(PopUpManager)
 public:
  static inline eng::Ref<PopUpManager> instance;  // set on start; no script reads it

  PopUpManager();

  void Start() override;
  void Update() override {}

  void onMainButtonClicked(const std::string& val);

  static void Describe(eng::ScriptTypeBuilder<PopUpManager>& t);

  // Set by the scene (private to the scripts; public here so code-built scenes can set them).
  eng::Ref<eng::Button> rateButton;
  eng::Ref<eng::Button> moreButton;
  eng::Ref<eng::Button> exitButton;
  eng::Ref<eng::Button> privacyButton;
  eng::Ref<eng::Button> yes;
  eng::Ref<eng::Button> no;
  eng::Ref<eng::Text> heading;
  eng::Ref<eng::Text> description;
  std::string moreGamesLink;      // default: the settings file's more-games page
  std::string privacyPolicyLink;  // default: the settings file's privacy page
  bool level3 = false;            // not used by this script
  bool level7 = false;            // not used by this script
  // The check a grown-up passes before a page opens (used when the settings switch it on).
  eng::Ref<GrownUpCheck> grownUpCheck;

 private:
  void UpdatePopUpStatus(const std::string& val);
  void setPromptShown(bool shown);
  // Opens `url` now, or once a grown-up has passed the check.
  void openPage(const std::string& url);
  void wire(eng::Button& button, const std::string& val);
};

}  // namespace rt
