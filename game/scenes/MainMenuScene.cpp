// The title scene: the big play button leads to vehicle selection, the workshop button to
// the workshop's mode picker.
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/ui/button.h"
#include "engine/render/ui/image.h"
#include "game/core/BgSoundController.h"
#include "game/core/DontDestroy.h"
#include "game/menus/mainemenu.h"
#include "game/menus/particleControl.h"
#include "game/scenes/Scenes.h"

namespace rt {

// The order follows the references: the canvas needs the camera, the scripts need the buttons and
// the money object, and the click bindings need both the buttons and the scripts.
void buildMainMenu(eng::World& w) {
  eng::Camera& camera = addMainCamera(w);
  addSoundManager(w);

  eng::GameObject& services = w.createObject("GameServices");
  services.AddComponent<DontDestroy>();

  eng::GameObject& music = w.createObject("MusicPlayer");
  music.AddComponent<BgSoundController>();
  auto& player = music.AddComponent<eng::AudioSource>();
  player.clip = eng::makeClip("titleMusic", 60);
  player.loop = true;
  player.volume = 0.5f;

  eng::GameObject& canvas = addCanvas(w, "Canvas", camera);
  addFullImage(w, canvas, "Background", "title_background");
  // The logo takes no pointer hits, so a tap on it is not caught by a mere picture.
  addImage(w, canvas, "Logo", "title_logo", {0, 300}, {1000, 300}).raycastTarget = false;
  eng::Button& play = addButton(w, canvas, "PlayButton", "button_play", {0, -110}, {360, 360});
  eng::Button& workshop = addButton(w, canvas, "WorkshopButton", "button_workshop", {-640, -330}, {240, 240});
  eng::GameObject& money = w.createObject("MoneyParticles", &canvas);
  // Starts hidden; particleControl gets the reference below.
  money.SetActive(false);

  eng::GameObject& scripts = w.createObject("TitleScripts");
  auto& pc = scripts.AddComponent<particleControl>();
  pc.moneyParticles = money.ref();
  pc.play = eng::Ref<eng::Button>(&play);
  auto& mm = scripts.AddComponent<mainemenu>();
  // Despite its name, playbtn receives the workshop button's object here; the big play button goes
  // to particleControl.
  mm.playbtn = workshop.gameObject().ref();

  // Handlers are bound by method name as text, so renaming forLevel or OnPlay means changing these
  // strings too; the compiler does not check them.
  play.onClick.addBinding(pc, "forLevel");
  workshop.onClick.addBinding(mm, "OnPlay");
}

}  // namespace rt
