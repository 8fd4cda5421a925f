/*
 * Raises the flag on touching a collider tagged "stop"; nothing here lowers it.
 */
#include "game/driving/stopCar.h"

#include "game/core/GameManager.h"

namespace rt {

void stopCar::OnTriggerEnter2D(eng::Collider2D& other) {
  if (other.gameObject().CompareTag("stop")) GameManager::Instance().stopCar = true;
}

}  // namespace rt
