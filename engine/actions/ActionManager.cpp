#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() {
  for (Entry* e : entries_) {
    for (Action* a : e->actions) if (a) a->release();
    delete e;
  }
  for (Entry* e : spareEntries_) delete e;
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
  auto it = byTarget_.find(target);
  return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  Entry* entry = find(target);
  if (entry) {
    wake(*entry);
  } else {
    entry = newEntry(target, paused);
  }
  action->retain();
  entry->settled = false;
  entry->actions.push_back(action);
  if (iterating_ > 0) addedDuringPass_ = true;
  action->startWithTarget(target);
}

ActionManager::Entry* ActionManager::newEntry(Node* target, bool paused) {
  Entry* entry;
  if (spareEntries_.empty()) {
    entry = new Entry{target, {}, paused, false, false};
  } else {
    entry = spareEntries_.back();
    spareEntries_.pop_back();
    std::vector<Action*> room = std::move(entry->actions);
    *entry = Entry{target, std::move(room), paused, false, false};
  }
  entries_.push_back(entry);
  if (spareKeys_.empty()) {
    byTarget_.emplace(target, entry);
  } else {
    auto key = std::move(spareKeys_.back());
    spareKeys_.pop_back();
    key.key() = target;
    key.mapped() = entry;
    byTarget_.insert(std::move(key));
  }
  return entry;
}

void ActionManager::forget(const Node* target) {
  auto key = byTarget_.extract(target);
  if (key) spareKeys_.push_back(std::move(key));
}

void ActionManager::clearSlot(Entry& entry, size_t index) {
  wake(entry);
  Action* a = entry.actions[index];
  entry.actions[index] = nullptr;
  queueCompaction(entry);
  // Stopping tells a composite that is mid-step (a callback removed it) to run nothing more.
  a->stop();
  a->release();
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  Entry* entry = find(action->getOriginalTarget());
  if (!entry) return;
  for (size_t i = 0; i < entry->actions.size(); ++i) {
    if (entry->actions[i] == action) {
      clearSlot(*entry, i);
      break;
    }
  }
  compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Entry* entry = find(target);
  if (!entry) return;
  for (size_t i = 0; i < entry->actions.size(); ++i) {
    if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
      clearSlot(*entry, i);
      break;
    }
  }
  compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Entry* entry = find(target);
  if (!entry) return;
  forget(target);
  entry->dead = true;
  for (size_t i = 0; i < entry->actions.size(); ++i) {
    if (entry->actions[i]) clearSlot(*entry, i);
  }
  queueCompaction(*entry);
  compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  Entry* entry = find(target);
  if (!entry) return nullptr;
  for (Action* a : entry->actions) if (a && a->getTag() == tag) return a;
  return nullptr;
}

int ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  Entry* entry = find(target);
  if (!entry) return 0;
  return static_cast<int>(std::count_if(entry->actions.begin(), entry->actions.end(), [](Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
  if (Entry* entry = find(target)) {
    wake(*entry);
    entry->paused = true;
  }
}

void ActionManager::resumeTarget(Node* target) {
  if (Entry* entry = find(target)) entry->paused = false;
}

void ActionManager::stepEntry(Entry& entry, float dt) {
  Node* target = entry.target;
  if (target->isAnimatedOnlyWhenSeen()) {
    // A new action gets its first step, which shows its start, whether the node is seen or not.
    if (entry.settled && !target->isSeen()) {
      if (entry.unseenPass != pass_) entry.unseenTime += dt;
      entry.unseenPass = pass_;
      return;
    }
    dt = static_cast<float>(dt + entry.unseenTime);
    entry.unseenTime = 0;
    entry.settled = true;
  }
  target->retain();
  // Actions run during this pass are appended and get their first (zero-time) step in it.
  while (entry.next < entry.actions.size() && !entry.dead) {
    const size_t j = entry.next++;
    Action* action = entry.actions[j];
    if (!action) continue;
    action->retain();
    action->step(dt);
    if (entry.actions.size() > j && entry.actions[j] == action && action->isDone()) clearSlot(entry, j);
    action->release();
    if (entry.paused) break;
  }
  if (entry.actions.size() == 1 && entry.actions[0] && entry.actions[0]->mayIdle()) maybeSleep(entry, dt);
  target->release();
}

void ActionManager::maybeSleep(Entry& entry, float dt) {
  // A wait ends this much before the time idleSeconds names at the latest (the steps' float
  // rounding is far smaller), so the steps skipped never include the one that ends it.
  constexpr double kMargin = 1e-3;
  if (entry.dead || entry.paused || dt <= 0 || dt != lastDt_) return;
  if (entry.target->isAnimatedOnlyWhenSeen()) return;
  const double idle = entry.actions[0]->idleSeconds();
  if (idle - kMargin < dt) return;
  const auto skipped = static_cast<unsigned>((idle - kMargin) / dt);
  entry.sleepFrom = pass_;
  entry.sleepTo = pass_ + skipped + 1;
  ++sleepers_;
}

void ActionManager::wake(Entry& entry) {
  if (entry.sleepTo == 0) return;
  // The pass under way counts once the entry's turn in it has come.
  const unsigned last = iterating_ > 0 && entry.pass != pass_ ? pass_ - 1 : pass_;
  entry.actions[0]->skipIdleSteps(lastDt_, last - entry.sleepFrom);
  entry.sleepTo = 0;
  --sleepers_;
}

void ActionManager::wakeAll() {
  for (Entry* entry : entries_) wake(*entry);
}

void ActionManager::update(float dt) {
  if (sleepers_ > 0 && dt != lastDt_) wakeAll();
  lastDt_ = dt;
  ++iterating_;
  ++pass_;
  // A callback may run actions on any node, also on one whose turn has passed, and entries created
  // during the pass are stepped in it too: another sweep follows only when a sweep added actions, so
  // every action run during the pass has had its first step, whichever node it is on.
  do {
    addedDuringPass_ = false;
    for (size_t i = 0; i < entries_.size(); ++i) {
      Entry& entry = *entries_[i];
      if (entry.pass != pass_) {
        if (entry.sleepTo > pass_) {
          entry.pass = pass_;
          entry.next = entry.actions.size();
          continue;
        }
        if (entry.sleepTo != 0) wake(entry);
        entry.pass = pass_;
        entry.next = 0;
      }
      if (!entry.dead && !entry.paused && entry.next < entry.actions.size()) stepEntry(entry, dt);
    }
  } while (addedDuringPass_);
  --iterating_;
  compact();
  dropDeadEntries();
}

void ActionManager::queueCompaction(Entry& entry) {
  if (entry.queued) return;
  entry.queued = true;
  toCompact_.push_back(&entry);
}

void ActionManager::compactEntry(Entry& entry) {
  entry.actions.erase(std::remove(entry.actions.begin(), entry.actions.end(), nullptr), entry.actions.end());
}

void ActionManager::compact() {
  if (iterating_ != 0 || toCompact_.empty()) return;
  for (Entry* e : toCompact_) {
    compactEntry(*e);
    e->queued = false;
    deadEntries_ = deadEntries_ || e->dead;
  }
  toCompact_.clear();
}

void ActionManager::dropDeadEntries() {
  if (!deadEntries_) return;
  deadEntries_ = false;
  // An entry with no actions left is kept until its target goes, so that re-running an action on
  // the same node in steady state allocates nothing.
  auto kept = entries_.begin();
  for (Entry* e : entries_) {
    if (!e->dead) {
      *kept++ = e;
    } else {
      e->actions.clear();
      spareEntries_.push_back(e);
    }
  }
  entries_.erase(kept, entries_.end());
}

}  // namespace engine

