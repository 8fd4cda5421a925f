/*
 * Starts the game's world with trace capture on and answers a test's questions from the captured
 * lines. The typed readers all go through events(), which parses the whole capture again on each
 * call, so clearing the trace resets their answers as well. Taps run the other way, from a name to
 * the pointer helper.
 */
#include "tests/support/game_world.h"

#include <ostream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/game.h"
#include "tests/support/pointer.h"

namespace rt::test {

GameWorld::GameWorld(uint64_t seed, std::string dataDir) {
  // Must come before the world is made, so that it starts as a fresh launch even after another
  // test in the same process.
  rt::resetApplicationState();
  eng::WorldConfig cfg;
  cfg.seed = seed;
  cfg.dataDir = std::move(dataDir);
  world_ = rt::makeGameWorld(std::move(cfg));
  world_->trace().capture(true);
  world_->log().setQuiet(true);
}

std::vector<nlohmann::json> GameWorld::events(const std::string& ev) const {
  std::vector<nlohmann::json> out;
  for (const auto& line : world_->trace().lines()) {
    auto j = nlohmann::json::parse(line);
    if (j.at("ev") == ev) out.push_back(std::move(j));
  }
  return out;
}

std::vector<SoundOp> GameWorld::sounds() const {
  std::vector<SoundOp> out;
  // A missing clip reads as an empty string, while a missing source or op throws.
  for (const auto& j : events("sound"))
    out.push_back({j.at("source"), j.at("op"), j.value("clip", std::string())});
  return out;
}

std::vector<int> GameWorld::sceneLoads() const {
  std::vector<int> out;
  for (const auto& j : events("scene")) out.push_back(j.at("index"));
  return out;
}

std::vector<std::string> GameWorld::urls() const {
  std::vector<std::string> out;
  for (const auto& j : events("url")) out.push_back(j.at("url"));
  return out;
}

size_t GameWorld::eventCount(const std::string& ev) const { return events(ev).size(); }

int GameWorld::vibrations() const { return static_cast<int>(events("vibrate").size()); }

std::vector<std::string> GameWorld::adOps() const {
  std::vector<std::string> out;
  for (const auto& j : events("ad")) out.push_back(j.at("op"));
  return out;
}

void GameWorld::tap(const std::string& nameOrPath) {
  eng::GameObject* o = world_->find(nameOrPath);
  // Throwing stops the calling test at once, where a silent return would let it run on untapped.
  if (!o) throw std::runtime_error("nothing active named \"" + nameOrPath + "\" to tap");
  tapObject(*world_, *o);
}

std::ostream& operator<<(std::ostream& os, const SoundOp& s) {
  return os << "{" << s.source << " " << s.op << " " << s.clip << "}";
}

}  // namespace rt::test
