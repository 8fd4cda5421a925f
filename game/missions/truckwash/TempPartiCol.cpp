/*
 * Passes particle hits on objects tagged "bubble" to their Washcol, then moves the splash effect
 * onto the spot and plays it.
 */
#include "game/missions/truckwash/TempPartiCol.h"

#include "game/missions/truckwash/Washcol.h"

namespace rt {

void TempPartiCol::Describe(eng::ScriptTypeBuilder<TempPartiCol>& t) { t.field("OnCol", &TempPartiCol::OnCol); }

void TempPartiCol::OnParticleCollision(eng::GameObject& other) {
  if (!other.CompareTag("bubble")) return;
  other.GetComponent<Washcol>()->OnColliding();
  OnCol->transform().setPosition(other.transform.position());
  OnCol->Play();
}

}  // namespace rt
