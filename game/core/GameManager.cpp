/*
 * Holds the single GameManager; a reset assigns defaults in place, so references stay valid.
 */
#include "game/core/GameManager.h"

namespace rt {

GameManager& GameManager::Instance() {
  static GameManager state;
  return state;
}

void GameManager::ResetForNewRun() { Instance() = GameManager(); }

}  // namespace rt
