/*
 * Takes a snapshot of the node, listener and image counts, reads save slot 1 back, and compares
 * the snapshot with an earlier one of the same roster size. The comparison comes before the
 * snapshot is stored, so a sample is never its own measure. What fails is kept as text, which the
 * report prints after its table.
 */
#include "SoakChecks.h"

#include <algorithm>
#include <cstdio>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/sheets/TextureCache.h"
#include "model/save/FileOperation.h"
#include "model/save/SaveFormat.h"

namespace bot {

namespace {

// The first stages make every screen and sheet of a stage battle once; they set no level.
constexpr size_t kSettlingSamples = 2;
// Growth allowed past the level. A stage may hold a few more things in flight than another (a
// fading caption, a flying coin), but a leak adds up stage after stage.
constexpr size_t kOffSceneSlack = 64;
constexpr size_t kListenerSlack = 8;
constexpr size_t kImageSlack = 16;

// Counts the node itself and everything below it, so a childless node gives 1. The node must not
// be null; sample() tests the running scene first.
size_t countNodes(const engine::Node* node) {
  size_t n = 1;
  for (const engine::Node* child : node->getChildren()) n += countNodes(child);
  return n;
}

// A slot that cannot be read, deciphered or decoded counts as not loading. The decoded content is
// only tested for presence and then dropped.
bool slotOneLoads() {
  const auto file = FileOperation::readSlot(1);
  if (!file) return false;
  const auto values = decipherSaveFile(*file);
  return values && decodeSaveContent(*values).has_value();
}

}  // namespace

void SoakChecks::sample(int state, int stage, size_t roster) {
  auto* director = engine::Director::getInstance();
  SoakSample s;
  s.state = state;
  s.stage = stage;
  s.roster = roster;
  const engine::Scene* running = director->getRunningScene();
  s.sceneNodes = running ? countNodes(running) : 0;
  const size_t live = engine::Node::liveCount();
  // The counts are unsigned, so a plain subtraction would wrap to a huge number if the scene held
  // more than the live count; that case gives 0.
  s.offSceneNodes = live > s.sceneNodes ? live - s.sceneNodes : 0;
  s.listeners = director->getEventDispatcher()->getListenerCount();
  s.images = engine::TextureCache::getInstance()->getImageCount();
  s.saveLoads = slotOneLoads();
  check(s);
  samples_.push_back(s);
}

void SoakChecks::check(const SoakSample& s) {
  char line[200];
  if (!s.saveLoads) {
    std::snprintf(line, sizeof line, "stage %d-%d: the save written before it does not load", s.state, s.stage);
    problems_.emplace_back(line);
  }
  // The save test above covers the settling samples too, the growth test does not. With two
  // settling samples, the third can only become a level, and the fourth is the first that can be
  // compared.
  if (samples_.size() < kSettlingSamples) return;
  const SoakSample* level = nullptr;
  // The first match stays the level for the whole run, so slow growth adds up against it instead
  // of moving the level along.
  for (size_t i = kSettlingSamples; i < samples_.size() && !level; ++i) {
    if (samples_[i].roster == s.roster) level = &samples_[i];
  }
  // A roster size not met before has nothing to be held to; this sample becomes the level for
  // later ones.
  if (!level) return;
  const struct {
    const char* what;
    size_t now, then, slack;
  } counts[] = {
      {"nodes outside the scene", s.offSceneNodes, level->offSceneNodes, kOffSceneSlack},
      {"listeners", s.listeners, level->listeners, kListenerSlack},
      {"images", s.images, level->images, kImageSlack},
  };
  for (const auto& count : counts) {
    // With 10 listeners at the level and a slack of 8, 18 still pass and 19 are reported.
    if (count.now <= count.then + count.slack) continue;
    std::snprintf(line, sizeof line, "stage %d-%d: %zu %s, %zu at stage %d-%d with the same %zu units", s.state,
                  s.stage, count.now, count.what, count.then, level->state, level->stage, s.roster);
    problems_.emplace_back(line);
  }
}

std::string SoakChecks::report() const {
  std::string out = "stage   units  scene nodes  off-scene  listeners    images  save\n";
  char line[120];
  for (const SoakSample& s : samples_) {
    std::snprintf(line, sizeof line, "%2d-%-2d  %5zu  %11zu  %9zu  %9zu  %8zu  %s\n", s.state, s.stage, s.roster,
                  s.sceneNodes,
                  s.offSceneNodes, s.listeners, s.images, s.saveLoads ? "loads" : "BROKEN");
    out += line;
  }
  for (const std::string& problem : problems_) out += "problem: " + problem + "\n";
  return out;
}

}  // namespace bot
