#pragma once
// What every screen asks of the display it is laid out for: the design frame, whether the frame is the
// tall one (layouts choose between two sets of positions by it) and the font every text is set in.

struct Screen {
    static constexpr float kDesignWidth = 640;
    static constexpr float kDesignHeight = 1136;
    // Frames taller than this are HD and get the design resolution.
    static constexpr float kHDThresholdHeight = 960;
    // The font every text of the game is set in; the shell maps it to the font file it ships.
    static constexpr const char* kFontName = "HiraKakuProN-W6";

    // A tall display.
    static bool isHD();
};
