/*
 * Keeps the time scale and the menu object in step: Pausing sets 0 and shows the menu, Resume
 * undoes both. Retry and Exit leave by loading a scene, so they restore only the scale, and do it
 * before the load.
 */
#include "game/driving/Pause.h"

namespace rt {

void Pause::Describe(eng::ScriptTypeBuilder<Pause>& t) {
  t.field("PauseMen", &Pause::PauseMen);
  t.field("menuLevelName", &Pause::menuLevelName);
  t.field("loadingText", &Pause::loadingText);
  t.method("Pausing", &Pause::Pausing);
  t.method("Resume", &Pause::Resume);
  t.method("Retry", &Pause::Retry);
  t.method("Exit", &Pause::Exit);
}

void Pause::Pausing() {
  time().setTimeScale(0);
  PauseMen->SetActive(true);
}

void Pause::Resume() {
  time().setTimeScale(1);
  PauseMen->SetActive(false);
}

void Pause::Retry() {
  // Time runs again first, so the reloaded scene is not born frozen.
  time().setTimeScale(1);
  world().loadScene(world().activeScene().name);
}

void Pause::Exit() {
  loadingText->text = "Please Wait ...";
  time().setTimeScale(1);
  world().loadScene(menuLevelName);
}

}  // namespace rt
