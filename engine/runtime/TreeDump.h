#pragma once
// The running scene as JSON, for scripts that find buttons by tag and read what the player sees.
#include <string>

namespace engine {

class Node;

// Every node with class, tag, z, position, world bounding box, visibility, opacity, scale and what it shows.
std::string dumpTree(const Node* root);

}  // namespace engine
