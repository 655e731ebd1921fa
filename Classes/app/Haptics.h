#pragma once
// A short buzz of the phone where something good happens: a sale, a level reached, a purchase. Where the
// platform has no vibrator (the desktop) the call answers nothing; it is silent too while the player has
// switched the sound effects off.
namespace Haptics {

enum class Buzz { Sale, LevelUp, Purchase };

// How long each buzz lasts.
inline constexpr int kSaleMilliseconds = 25;
inline constexpr int kLevelUpMilliseconds = 120;
inline constexpr int kPurchaseMilliseconds = 40;

void buzz(Buzz kind);

}  // namespace Haptics
