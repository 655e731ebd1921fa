/*
 * Turns a kind of event into a length in milliseconds and hands it to the platform's vibrator,
 * unless effects are off.
 */
#include "Haptics.h"

#include "NativeCodeController.h"
#include "Sound.h"

void Haptics::buzz(Buzz kind) {
    if (Sound::effectsOff()) return;
    const int milliseconds = kind == Buzz::Sale      ? kSaleMilliseconds
                             : kind == Buzz::LevelUp ? kLevelUpMilliseconds
                                                     : kPurchaseMilliseconds;
    NativeExt::NativeCodeController::vibrate(milliseconds);
}
