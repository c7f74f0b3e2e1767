/*
 * Walks node trees depth first, each node before its children, to find nodes or print them. The
 * searches share findFirst and differ only in their predicate. A null root gives no match or an
 * empty text.
 */
#include "engine/testing/TreeSearch.h"

#include <cstdio>
#include <functional>
#include <typeinfo>

#include "engine/scene/Node.h"
#include "engine/sheets/Sprite.h"
#include "engine/text/Label.h"

namespace engine::testing {

namespace {

Node* findFirst(Node* root, const std::function<bool(Node*)>& match) {
  if (!root) return nullptr;
  if (match(root)) return root;
  for (Node* child : root->getChildren()) {
    if (Node* found = findFirst(child, match)) return found;
  }
  return nullptr;
}

void dump(Node* node, int depth, std::string& out) {
  // Puts the children in drawing order before they are listed. It works on the live tree, so a
  // dump may change the order a later search follows.
  node->sortAllChildren();
  char line[256];
  const char* kind = typeid(*node).name();
  // The empty string padded to depth * 2 makes the indent: 6 spaces at depth 3. A line is cut at
  // 255 characters, but the frame and text below are appended outside the buffer and stay whole.
  std::snprintf(line, sizeof line, "%*s%s name='%s' tag=%d z=%d pos=(%.1f,%.1f) size=(%.1f,%.1f)%s", depth * 2, "",
                kind, node->getName().c_str(), node->getTag(), node->getLocalZOrder(), node->getPositionX(),
                node->getPositionY(), node->getContentSize().width, node->getContentSize().height,
                node->isVisible() ? "" : " hidden");
  out += line;
  if (auto* sprite = dynamic_cast<Sprite*>(node)) out += " frame='" + sprite->getSpriteFrameName() + "'";
  if (auto* label = dynamic_cast<Label*>(node)) out += " text='" + label->getString() + "'";
  out += '\n';
  for (Node* child : node->getChildren()) dump(child, depth + 1, out);
}

}  // namespace

Node* findByName(Node* root, const std::string& name) {
  return findFirst(root, [&](Node* n) { return n->getName() == name; });
}

Node* findByTag(Node* root, int tag) {
  return findFirst(root, [&](Node* n) { return n->getTag() == tag; });
}

std::vector<Node*> findAllByName(Node* root, const std::string& name) {
  std::vector<Node*> out;
  // The predicate never accepts, so the walk covers the whole tree and collects on the way.
  findFirst(root, [&](Node* n) {
    if (n->getName() == name) out.push_back(n);
    return false;
  });
  return out;
}

std::string dumpTree(Node* root) {
  std::string out;
  if (root) dump(root, 0, out);
  return out;
}

}  // namespace engine::testing
