/*
 * Puts a node into a scene the director runs: it must count as running at once, before any frame
 * is stepped.
 */
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

TEST(NodeSmoke, Builds) {
  Scene* s = Scene::create();
  Director::getInstance()->runWithScene(s);
  Node* n = Node::create();
  s->addChild(n, 3);
  EXPECT_TRUE(n->isRunning());
  Director::getInstance()->stepFrame(1.f / 60);
  Director::destroyInstance();
}
