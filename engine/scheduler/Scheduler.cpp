/*
 * Runs per-frame callbacks and timers out of lists that those callbacks may themselves change.
 * Removal only marks an entry dead, and compact takes it out once no pass is running; updates
 * scheduled while updates run wait in a second list and are merged after the pass. A count of live
 * entries per target lets pausing, resuming and full removal return at once for a target without
 * any. Targets are held as plain pointers and retained just for the length of a call, so they must
 * be unscheduled before they are destroyed.
 */
#include "engine/scheduler/Scheduler.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

namespace {
// Keeps a target alive while one of its callbacks runs, so the callback may remove it.
struct RetainGuard {
  Ref* ref;
  explicit RetainGuard(Ref* r) : ref(r) { if (ref) ref->retain(); }
  ~RetainGuard() { if (ref) ref->release(); }
};
}  // namespace

Scheduler::~Scheduler() = default;

// Counts live entries per target. At zero the node leaves the map, so a lookup is enough to tell
// whether a target has any.
void Scheduler::countTarget(const Ref* target, int delta) {
  auto it = entryCount_.find(target);
  if (it == entryCount_.end()) {
    if (delta <= 0) return;
    if (spareCounts_.empty()) {
      entryCount_.emplace(target, delta);
      return;
    }
    EntryCounts::node_type node = std::move(spareCounts_.back());
    spareCounts_.pop_back();
    // The key of an extracted node may be changed, so it goes back in under the new target without
    // allocating another node.
    node.key() = target;
    node.mapped() = delta;
    entryCount_.insert(std::move(node));
    return;
  }
  it->second += delta;
  if (it->second <= 0) dropCount(it);
}

// What the spare cells' callbacks hold goes now, as with freed cells; done once the lists are whole
// again, since letting go of a capture may call back in here.
void Scheduler::releaseSpareCallbacks(size_t from) {
  for (size_t i = from; i < spareUpdates_.size(); ++i) spareUpdates_[i]->callback = nullptr;
}

bool Scheduler::hasEntries(const Ref* target) const { return entryCount_.count(target) != 0; }

// With (0, 3) and (1, 2) in the list as priority and order, a new (0, 5) lands between them.
void Scheduler::insertUpdate(std::unique_ptr<UpdateEntry> entry) {
  auto pos = std::upper_bound(updates_.begin(), updates_.end(), entry, [](const auto& a, const auto& b) {
    return a->priority < b->priority || (a->priority == b->priority && a->order < b->order);
  });
  updates_.insert(pos, std::move(entry));
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, Callback callback) {
  // Leaves at most one live update per target. The replacement takes a new order number, so it
  // runs behind others of its priority.
  unscheduleUpdate(target);
  std::unique_ptr<UpdateEntry> entry;
  if (spareUpdates_.empty()) {
    entry = std::make_unique<UpdateEntry>();
  } else {
    entry = std::move(spareUpdates_.back());
    spareUpdates_.pop_back();
  }
  *entry = UpdateEntry{target, priority, nextOrder_++, paused, false, std::move(callback)};
  countTarget(target, 1);
  // Inserting now would shift the list under the loop in runUpdates, so the entry waits and is
  // first called in the next pass.
  if (runningUpdates_) {
    pendingUpdates_.push_back(std::move(entry));
  } else {
    insertUpdate(std::move(entry));
  }
}

void Scheduler::unscheduleUpdate(Ref* target) {
  auto drop = [&](std::vector<std::unique_ptr<UpdateEntry>>& list) {
    for (auto& e : list) {
      if (!e->dead && e->target == target) {
        // This may be the entry whose callback is running, so its cell stays in the list until
        // compact.
        e->dead = true;
        countTarget(target, -1);
        needsCompaction_ = true;
      }
    }
  };
  drop(updates_);
  drop(pendingUpdates_);
  if (iterating_ == 0 && !runningUpdates_) compact();
}

void Scheduler::schedule(Callback callback, Ref* target, const std::string& key, float interval, unsigned repeat,
                         float delay, bool paused) {
  unschedule(key, target);
  auto timer = std::make_unique<Timer>();
  timer->target = target;
  timer->key = key;
  timer->callback = std::move(callback);
  timer->interval = std::max(0.f, interval);
  timer->repeat = repeat;
  timer->delay = delay;
  timer->useDelay = delay > 0.f;
  timer->paused = paused;
  timer->startFrame = startingFrame();
  countTarget(target, 1);
  timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
  for (auto& t : timers_) {
    if (!t->dead && t->target == target && t->key == key) {
      t->dead = true;
      countTarget(target, -1);
      needsCompaction_ = true;
    }
  }
  if (iterating_ == 0 && !runningUpdates_) compact();
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
  return std::any_of(timers_.begin(), timers_.end(),
                     [&](const auto& t) { return !t->dead && t->target == target && t->key == key; });
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
  if (!hasEntries(target)) return;
  unscheduleUpdate(target);
  for (auto& t : timers_) {
    if (!t->dead && t->target == target) {
      t->dead = true;
      needsCompaction_ = true;
    }
  }
  // Marking the timers did not lower the count, so the whole entry goes here; unscheduleUpdate has
  // already removed it if the update was the last one counted.
  if (auto it = entryCount_.find(target); it != entryCount_.end()) dropCount(it);
  if (iterating_ == 0 && !runningUpdates_) compact();
}

void Scheduler::pauseTarget(Ref* target) {
  if (!hasEntries(target)) return;
  for (auto& e : updates_) if (e->target == target) e->paused = true;
  for (auto& e : pendingUpdates_) if (e->target == target) e->paused = true;
  for (auto& t : timers_) if (t->target == target) t->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
  if (!hasEntries(target)) return;
  for (auto& e : updates_) if (e->target == target) e->paused = false;
  for (auto& e : pendingUpdates_) if (e->target == target) e->paused = false;
  for (auto& t : timers_) {
    // A timer that was not paused keeps its start frame, so a needless resume does not cost it
    // this frame's dt.
    if (t->target != target || !t->paused) continue;
    t->paused = false;
    t->startFrame = startingFrame();
  }
}

bool Scheduler::isTargetPaused(const Ref* target) const {
  for (const auto& t : timers_) if (!t->dead && t->target == target) return t->paused;
  for (const auto& e : updates_) if (!e->dead && e->target == target) return e->paused;
  return false;
}

void Scheduler::runUpdates(float dt) {
  runningUpdates_ = true;
  for (size_t i = 0; i < updates_.size(); ++i) {
    UpdateEntry& e = *updates_[i];
    if (e.dead || e.paused) continue;
    RetainGuard guard(e.target);
    e.callback(dt);
  }
  runningUpdates_ = false;
  const size_t spareBefore = spareUpdates_.size();
  for (auto& e : pendingUpdates_) {
    if (e->dead) {
      spareUpdates_.push_back(std::move(e));
    } else {
      insertUpdate(std::move(e));
    }
  }
  pendingUpdates_.clear();
  releaseSpareCallbacks(spareBefore);
  compact();
}

void Scheduler::fire(Timer& timer, float dt) {
  RetainGuard guard(timer.target);
  ++timer.timesExecuted;
  // With a repeat of 2 the third call makes 3 > 2 and is the last; with 0 the first call is.
  const bool last = timer.repeat != REPEAT_FOREVER && timer.timesExecuted > timer.repeat;
  if (last) {
    // Marked before the call so that the callback may schedule the same key afresh.
    timer.dead = true;
    countTarget(timer.target, -1);
    needsCompaction_ = true;
  }
  // A dead timer's cell outlives this call, because compact waits until runTimers has lowered
  // iterating_.
  timer.callback(dt);
}

void Scheduler::runTimers(float dt) {
  beforeTimers_ = false;
  ++iterating_;
  const size_t count = timers_.size();  // timers added during this pass start next frame
  for (size_t i = 0; i < count; ++i) {
    Timer& t = *timers_[i];
    if (t.dead || t.paused) continue;
    // Started in this frame: time counts from the next one (once-per-frame timers run now).
    if (t.startFrame == frame_ && (t.useDelay || t.interval > 0.f)) continue;
    t.elapsed += dt;
    if (t.useDelay) {
      if (t.elapsed + EPSILON < t.delay) continue;
      // Time past the delay counts toward the first interval: with delay 0.5, interval 0.2 and 0.8
      // elapsed, 0.3 is left, enough for one interval call below.
      t.elapsed -= t.delay;
      t.useDelay = false;
      fire(t, t.delay);
      if (t.dead) continue;
      if (t.interval <= 0.f) continue;  // the delayed call used this frame
    }
    if (t.interval <= 0.f) {
      t.elapsed = 0.0;
      fire(t, dt);
      continue;
    }
    // Catch up: one call per whole interval elapsed this frame.
    while (!t.dead && !t.paused && t.elapsed + EPSILON >= t.interval) {
      // Subtracting carries the remainder into later frames: with interval 0.25 and 0.6 elapsed,
      // two calls are made and 0.1 stays.
      t.elapsed -= t.interval;
      fire(t, t.interval);
    }
  }
  --iterating_;
  if (iterating_ == 0) compact();
}

void Scheduler::compact() {
  if (!needsCompaction_ || iterating_ != 0 || runningUpdates_) return;
  needsCompaction_ = false;
  const size_t spareBefore = spareUpdates_.size();
  size_t kept = 0;
  for (size_t i = 0; i < updates_.size(); ++i) {
    if (updates_[i]->dead) {
      spareUpdates_.push_back(std::move(updates_[i]));
    } else {
      // Live cells slide down in place, so the priority order holds without sorting again.
      if (kept != i) updates_[kept] = std::move(updates_[i]);
      ++kept;
    }
  }
  updates_.resize(kept);
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->dead; }), timers_.end());
  releaseSpareCallbacks(spareBefore);
}

}  // namespace engine
