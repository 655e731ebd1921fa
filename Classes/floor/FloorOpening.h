#pragma once
// The opening played on the first floor after a launch: the shop's front with its door and door sign over
// a black cover; the sign swings, the door opens onto the floor and the cover fades away.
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
    // The opening's big pictures, once it is over: it plays once a launch, and their memory is better spent
    // on the next screens' pictures.
    static void releasePictures();
};
