/*
 * Turns a node tree into JSON text by walking it depth first and appending to one shared string.
 * dumpTree starts the walk at the root; write emits one node's fields and then calls itself for
 * the children, so each child's object nests inside its parent's, two spaces further in.
 */
#include "engine/runtime/TreeDump.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Json.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// At most two decimals, without padding: 1.50 gives "1.5", 2.00 gives "2", and 100.00 stops at the
// point and keeps its whole part.
std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    std::string s = text;
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    // A tiny negative such as -0.001 prints as "-0.00" and trims down to "-0".
    if (s == "-0") s = "0";
    return s;
}

void write(const Node* node, std::string& out, int depth) {
    std::string indent(static_cast<size_t>(depth) * 2, ' ');
    Rect box = node->worldBoundingBox();
    out += indent + "{\"class\": " + jsonQuoted(node->className()) +
           ", \"tag\": " + std::to_string(node->tag()) + ", \"z\": " + std::to_string(node->zOrder()) +
           ", \"x\": " + number(node->position().x) + ", \"y\": " + number(node->position().y) +
           ", \"box\": [" + number(box.minX()) + ", " + number(box.minY()) + ", " + number(box.size.width) +
           ", " + number(box.size.height) + "], \"visible\": " + (node->isVisible() ? "true" : "false") +
           ", \"opacity\": " + std::to_string(node->opacity()) + ", \"scale\": [" + number(node->scaleX()) +
           ", " + number(node->scaleY()) + "]";
    // Numeric values go out unquoted, so they must already be valid JSON numbers.
    for (const ShownContent& shown : node->shownContent())
        out += ", " + jsonQuoted(shown.key) + ": " + (shown.numeric ? shown.value : jsonQuoted(shown.value));
    // Children in drawing order.
    std::vector<const Node*> children;
    for (auto& c : node->children()) children.push_back(c.get());
    // Stable, so siblings of equal z keep their list order.
    std::stable_sort(children.begin(), children.end(),
                     [](const Node* l, const Node* r) { return l->zOrder() < r->zOrder(); });
    if (children.empty()) {
        out += "}";
        return;
    }
    out += ", \"children\": [\n";
    for (size_t i = 0; i < children.size(); ++i) {
        write(children[i], out, depth + 1);
        out += i + 1 < children.size() ? ",\n" : "\n";
    }
    out += indent + "]}";
}

}  // namespace

std::string dumpTree(const Node* root) {
    if (!root) return "null\n";
    std::string out;
    write(root, out, 0);
    out += "\n";
    return out;
}

}  // namespace engine
