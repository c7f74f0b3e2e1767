#pragma once
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of every node. Steps them in the order their targets first got an action, and
// within a target in the order they were run. Any callback may stop actions, run new ones or remove
// nodes: removed slots are cleared and compacted after the pass, so nothing freed is touched.
class ActionManager {
 public:
  ActionManager() = default;
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  Action* getActionByTag(int tag, const Node* target) const;
  int getNumberOfRunningActionsInTarget(const Node* target) const;
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  void update(float dt);

 private:
  struct Entry {
    Node* target;
    std::vector<Action*> actions;  // retained; null once removed
    bool paused = false;
    bool dead = false;
    bool queued = false;  // in toCompact_
    size_t next = 0;  // during pass `pass`: the first action not yet stepped in it
    unsigned pass = 0;
    // Of a node animated only when seen: the time its actions waited unseen, and the last pass
    // that counted its frame in it; stepping them by it keeps them in their phase.
    double unseenTime = 0;
    unsigned unseenPass = 0;
    bool settled = false;  // every action in it has had its first step
    // Asleep while sleepTo is not 0: its one action waits, and its steps of the passes after
    // sleepFrom are skipped until pass sleepTo, when their time is handed over before it steps on.
    unsigned sleepFrom = 0;
    unsigned sleepTo = 0;
  };
  Entry* find(const Node* target) const;
  void clearSlot(Entry& entry, size_t index);
  void queueCompaction(Entry& entry);
  void compactEntry(Entry& entry);
  void compact();
  // Takes the entries of gone targets out of the order. Many nodes go between two passes (every
  // effect that ends, every stopAllActions), so this runs once, after the next pass, not per node.
  void dropDeadEntries();
  // Steps what the entry has not yet stepped in this pass (it has something left and may run).
  void stepEntry(Entry& entry, float dt);

  // An entry whose one action waits for the next few passes sleeps through them (asked only of
  // an entry with one action that may wait).
  void maybeSleep(Entry& entry, float dt);
  // Hands a sleeping entry's action the steps it missed, up to the last pass that reached it.
  void wake(Entry& entry);
  void wakeAll();

  Entry* newEntry(Node* target, bool paused);
  void forget(const Node* target);

  std::vector<Entry*> entries_;
  std::unordered_map<const Node*, Entry*> byTarget_;
  // Entries whose target went, with their action lists' room, and the map's nodes for them: nodes
  // get and lose actions all the time (every effect sprite, every stopAllActions), and reusing these
  // keeps that from allocating once the board is in its steady state.
  std::vector<Entry*> spareEntries_;
  std::vector<decltype(byTarget_)::node_type> spareKeys_;
  int iterating_ = 0;
  unsigned pass_ = 0;
  bool addedDuringPass_ = false;  // an action was run while a pass stepped the others
  // The entries with cleared slots or a target gone, so that compacting touches only them.
  std::vector<Entry*> toCompact_;
  bool deadEntries_ = false;  // some of entries_ are dead and wait for dropDeadEntries
  // Sleeping entries missed steps of the last pass's dt; a pass with another dt wakes them first.
  size_t sleepers_ = 0;
  float lastDt_ = 0;
};

}  // namespace engine
