#include "game/driving/ScoreItem.h"

namespace rt {

void ScoreItem::Describe(eng::ScriptTypeBuilder<ScoreItem>& t) {
  t.field("Score", &ScoreItem::Score);
  t.field("man", &ScoreItem::man);
  t.field("sprite", &ScoreItem::sprite);
  t.field("Up__Vector3", &ScoreItem::Up__Vector3);
  t.field("speed", &ScoreItem::speed);
  t.field("FadeSpeed", &ScoreItem::FadeSpeed);
  t.field("type", &ScoreItem::type);
  t.field("trans", &ScoreItem::trans);
  t.field("Fade", &ScoreItem::Fade);
  t.field("canCompute", &ScoreItem::canCompute);
}

void ScoreItem::Start() {
  trans = gameObject().ref();
  man = eng::Ref<GameManager1>(world().findObjectOfType<GameManager1>());
  sprite = gameObject().GetComponent<eng::SpriteRenderer>();
  // Nothing to do each frame until it is collected: a long road's coins cost nothing.
  setUpdating(Fade && canCompute);
}

void ScoreItem::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!other.gameObject().CompareTag("CoinTrigger")) return;
  // A pickup touched again while it floats away gives again.
  if (type == ScoreType::Coin)
    man->AddCoin(Score);
  else
    man->AddFuel(100);
  Fade = true;
  canCompute = true;
  setUpdating(true);
}

void ScoreItem::Update() {
  if (!Fade || !canCompute) return;
  eng::Transform& t = trans->transform;
  const float dt = time().deltaTime();
  // In its own axes: the pickup's turn applies to the direction.
  t.setPosition(t.position() + t.rotation() * (Up__Vector3 * dt * speed));
  eng::Material& m = sprite->material;
  const float alpha = m.color.a;
  if (alpha <= 0) {
    world().destroy(gameObject());
    return;
  }
  m.color = eng::Color(1, 1, 1, alpha - FadeSpeed * dt);
}

}  // namespace rt
