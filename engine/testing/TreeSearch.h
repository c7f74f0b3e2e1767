#pragma once
// Finding nodes in a tree and dumping it as text, for tests.
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace engine::testing {

// Depth-first, in child order; null when nothing matches.
Node* findByName(Node* root, const std::string& name);
Node* findByTag(Node* root, int tag);
std::vector<Node*> findAllByName(Node* root, const std::string& name);
// One line per node, indented by depth: kind, name, tag, z, position, size, visibility and the
// frame a sprite shows or the text a label holds.
std::string dumpTree(Node* root);

}  // namespace engine::testing
