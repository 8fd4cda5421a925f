#pragma once
// Every key the game keeps in the preference store. All values are integers.
#include <string>
#include <string_view>

namespace rt::keys {

// Settings
inline constexpr const char* IsFirstTime = "IsFirstTime";
inline constexpr const char* Volume = "Volume";
inline constexpr const char* Music = "Music";
inline constexpr const char* vibration = "vibration";

// Progress and unlocks
inline constexpr const char* HouseComplete = "HouseComplete";
inline constexpr const char* PoliceCarUnlock = "PoliceCarUnlock";
inline constexpr const char* BankComplete = "BankComplete";
inline constexpr const char* lockOpen = "lockOpen";
inline constexpr const char* CleanOpen = "CleanOpen";
inline constexpr const char* HeliUnlock = "HeliUnlock";
inline constexpr const char* heliSaveBoy = "heliSaveBoy";

// One-time hints: 0 until shown or used, then 1
inline constexpr const char* handAsst = "handAsst";
inline constexpr const char* PoliceHandAss = "PoliceHandAss";
inline constexpr const char* HeliHandAss = "HeliHandAss";
inline constexpr const char* boatHandAss = "boatHandAss";
inline constexpr const char* houseHand = "houseHand";
inline constexpr const char* JewHand = "JewHand";
inline constexpr const char* cleaningHand = "cleaningHand";
inline constexpr const char* fireHelliHand = "fireHelliHand";
inline constexpr const char* forPoliceAsst = "forPoliceAsst";
inline constexpr const char* forTruckAsst = "forTruckAsst";
inline constexpr const char* rescueHand = "rescueHand";
inline constexpr const char* HelliCopterFire = "HelliCopterFire";
inline constexpr const char* forwarHand = "forwarHand";

// First-time and per-mission markers
inline constexpr const char* A1 = "A1";
inline constexpr const char* DinoTutorial = "DinoTutorial";
inline constexpr const char* firstKick = "firstKick";
inline constexpr const char* Sounds27 = "Sounds27";
inline constexpr const char* Sounds28 = "Sounds28";
inline constexpr const char* Sounds29 = "Sounds29";
inline constexpr const char* firstassem = "firstassem";

// Workshop and driving run
inline constexpr const char* selectedMode = "selectedMode";
inline constexpr const char* SelectedCar = "SelectedCar";
inline constexpr const char* SelectedLevel = "SelectedLevel";
inline constexpr const char* Coins = "Coins";
inline constexpr const char* TotalCoinsEarned = "TotalCoinsEarned";

// Distance milestones of the driving run; a record key is the milestone name followed
// directly by the decimal level number ("c500" + "0" -> "c5000").
inline constexpr const char* kMilestones[] = {"c500", "c1000", "c1500", "c2000",
                                              "c2500", "c3000", "c3500", "c4000"};
inline constexpr int kRecordReached = 3;  // the value written, and the one that counts as reached

inline std::string distanceRecordKey(std::string_view milestone, int level) {
  return std::string(milestone) + std::to_string(level);
}

}  // namespace rt::keys
