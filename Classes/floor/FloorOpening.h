#pragma once
// The opening played on the first floor after a launch: the shop's front with its door and door sign over
// a black cover; the sign swings, the door opens onto the floor and the cover fades away, once the floor's
// pictures still on their way (on the page) are there. A player past the
// tutorial may tap to open the door at once: the opening's nodes go and its end runs, as when it plays out.
#include <functional>

#include "engine/scene/Node.h"

class FloorOpening {
  public:
    FloorOpening() = delete;

    // The frame, black cover, door and door sign of the opening, waiting at the floor's centre.
    static void addNodes(engine::Node& floor);
    // Plays the opening on the floor's nodes; opened runs when the cover has faded. False, and nothing
    // played, when the nodes are not there.
    static bool play(engine::Node& floor, std::function<void()> opened);
    // The same, and a tap anywhere while it plays ends it at once (opened runs then, and only then).
    static bool playSkippable(engine::Node& floor, std::function<void()> opened);
    // Ends a playing opening at once: its nodes go and opened runs. False when it is not playing.
    static bool skip(engine::Node& floor);

    // The layer over the floor that takes the skipping tap while the opening plays.
    static constexpr int kSkipTag = 622;
    static constexpr int kSkipZOrder = 13;
    static constexpr int kSkipTouchPriority = -129;
    // The opening's big pictures, once it is over: it plays once a launch, and their memory is better spent
    // on the next screens' pictures.
    static void releasePictures();
};
