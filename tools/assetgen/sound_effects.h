// The game's sound effects, each made from scratch. Every maker returns a mono buffer at any level;
// the generator sets the final level and the edge fades.
#pragma once

#include "sound_synth.h"

namespace sound {

// Interface taps and chimes (sound_effects_ui.cpp).
Mono makeSoftTap();        // advertisement window, trophy tap
Mono makeMenuTap();        // other menu, shop top, closing the expansion dialog
Mono makeListTick();       // records list
Mono makeAlertChime();     // alert popups
Mono makeLevelUp();        // level-up fanfare
Mono makeBarTap();         // information bar buttons
Mono makeOpenPop();        // map button, detail card, a dialog opening
Mono makeUnlockSparkle();  // unlock button of popups
Mono makeConfirm();        // confirm and close, the most frequent sound of the game
Mono makeIntroChime();     // introduction windows
Mono makeCursorGlint();    // new recipe, trophy, tool or experience popups
Mono makeBuzzer();         // not enough money
Mono makeGentleAlarm();    // a new region opens on the expansion map

// Sounds of things (sound_effects_foley.cpp).
Mono makeShopBell();   // the bell over the shop door
Mono makeBinder();     // a binder or card flapping down
Mono makeMapUnroll();  // a paper map unrolling
Mono makeSignFlip();   // the wooden door sign turning
Mono makeDoorOpen();   // the door latch and the door swinging
Mono makeShutter();    // camera shutter for the screenshot
Mono makeCoin();       // coins for a sale
Mono makeOvenDing();   // bread coming out of the oven

}  // namespace sound
