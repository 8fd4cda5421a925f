/*
 * Plays a siren and a skid half a second after the scene starts, and opens vehicle selection one
 * second after forLevel is called. Both delays name their method as a string, so "playButton" and
 * "Play" have to match Describe.
 */
#include "game/menus/particleControl.h"

#include "engine/platform/os_services.h"
#include "engine/tween/tween_manager.h"
#include "game/core/GameManager.h"
#include "game/core/Scenes.h"
#include "game/core/SoundManager.h"

namespace rt {

void particleControl::Describe(eng::ScriptTypeBuilder<particleControl>& t) {
  t.field("moneyParticles", &particleControl::moneyParticles);
  t.field("play", &particleControl::play);
  t.method("playButton", &particleControl::playButton);
  t.method("forLevel", &particleControl::forLevel);
  t.method("Play", &particleControl::Play);
  t.method("forParticles", &particleControl::forParticles);
}

void particleControl::Start() {
  input().multiTouchEnabled = false;
  world().os().setKeepScreenAwake(true);
  GameManager::Instance().loading = scene::VehicleSelection.index;
  Invoke("playButton", 0.5f);
}

void particleControl::playButton() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect(sm.policeSiren);
  sm.PlayEffect(sm.carSkid);
}

// The one-second wait leaves the click time to be heard before the scene changes.
void particleControl::forLevel() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect3(sm.buttonClicked);
  Invoke("Play", 1.0f);
}

// Loads by a fixed index, so the loading value set in Start plays no part here.
void particleControl::Play() {
  world().loadScene(scene::VehicleSelection.index);
  world().tweens().killAll();
}

void particleControl::forParticles() { moneyParticles->SetActive(true); }

}  // namespace rt
