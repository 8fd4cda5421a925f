#pragma once
// The game's settings file, assets/settings.json: values that belong to the release, not
// to the code (the package identifier, store and web pages, ad test units, switches).
#include <string>
#include <string_view>

namespace rt {

struct GameSettings {
  std::string packageIdentifier;
  // The store's page of an app: an address holding the marker "{package}" once, which is
  // replaced by the (percent-encoded) package identifier.
  std::string storeDetailsPage;
  std::string moreGamesPage;
  std::string privacyPolicyPage;
  // The ad network's published sample units, used by the ad manager in test mode.
  std::string testBannerUnit;
  std::string testInterstitialUnit;
  // A grown-up must pass a check before the game opens a store or web page.
  bool grownUpCheck = true;
};

inline constexpr std::string_view kPackageMarker = "{package}";

// Reads the file; throws std::runtime_error naming the file and the field when it is
// missing, not JSON or holds a value of the wrong kind.
GameSettings loadSettings(const std::string& path);

// The store page of the app `packageIdentifier`, from the store's address form.
std::string storePageOf(const GameSettings& s, std::string_view packageIdentifier);

// The settings the running game uses. makeGameWorld sets them from the shipped file; until
// something sets them, the first call reads the shipped file.
const GameSettings& currentSettings();
void setCurrentSettings(GameSettings s);

}  // namespace rt
