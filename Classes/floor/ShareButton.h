#pragma once
// The floor's share button and the shopkeeper's phone. The share button pulses beside the shelf; tapping
// it plays a little flourish, photographs the floor and hands a short text with the picture to the
// platform's share dialog. While the shopkeeper plays with its phone, a flickering phone screen stands
// beside it and a phone button opens the advertisement window. The floor offers all of this as its own
// operations; they live here and work on the floor's layer and its nodes (FloorTags).
#include <string>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

class ShareButton {
  public:
    ShareButton() = delete;

    // Action tags: the share item's idle pulse, and the flourish of a share in progress.
    static constexpr int kPulseActionTag = 1;
    static constexpr int kShareActionTag = 2;
    // The share texts "tweet1" to "tweet9"; one is picked at random for each share.
    static constexpr int kTweetCount = 9;
    // Where the advertisement window goes in the floor's scene.
    static constexpr int kAdWindowZOrder = 19;

    // Adds the share button and the (hidden) phone button to the floor.
    static void initTweetButton(engine::Node& floor);
    // The share item's pulse, repeating for ever.
    static void setTweetAction(engine::Node* node);
    // The share item's callback: the flourish, which shares half-way through.
    static void sendTweet(engine::Node& floor);
    // Photographs the floor and opens the share dialog with a random text.
    static void sendTweet2();
    // The text shared with "tweet" n: the localised line, both store links and the hashtag.
    static std::string tweetText(int n);

    // The phone button at point; kind 0 shows the ordinary phone, any other one of three at random.
    static void setAdButton(engine::Node& floor, engine::Vec2 point, int kind);
    static void removeAdButton(engine::Node& floor);
    // The phone button's callback: the advertisement window over the floor.
    static void showAdWindow(engine::Node& floor);
    // The flickering phone screen beside the shopkeeper; only one at a time.
    static void setCharaAndKeitai(engine::Node& floor);
    // Shows another random phone screen, and again each second for as long as node lives.
    static void changeKeitaiDisplay(engine::Node* node);
    // The phone screen slides aside and goes.
    static void endKeitaiAction(engine::Node& floor);
    static void removeKeitai(engine::Node& floor);
};
