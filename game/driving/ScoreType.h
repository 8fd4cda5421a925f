#pragma once
// What a road pickup gives.
namespace rt {

enum class ScoreType { Coin = 0, Fuel = 1 };

}  // namespace rt
