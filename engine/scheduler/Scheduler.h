#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Ref;

// Per-frame updates and keyed interval timers. The director runs the updates (ordered by priority,
// then by scheduling order) and then the timers (in scheduling order) once per frame.
// Entries are heap cells created when scheduled, so a frame allocates nothing; the cells and count
// nodes of finished updates are kept and handed to the next ones, so that effects which come and go
// every frame do not allocate either.
class Scheduler {
 public:
  using Callback = std::function<void(float)>;
  static constexpr unsigned REPEAT_FOREVER = 0xfffffffeu;
  // An interval counts as reached within this much, so 30 frames of 1/60 s make 0.5 s exactly.
  static constexpr double EPSILON = 1e-6;

  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // One per-frame update per target; scheduling again changes its priority and callback.
  void scheduleUpdate(Ref* target, int priority, bool paused, Callback callback);
  void unscheduleUpdate(Ref* target);
  // Keyed timer; an interval of 0 fires once per frame with the frame's dt. repeat counts the calls
  // after the first. Scheduling a pending (target, key) again replaces it and restarts its countdown.
  void schedule(Callback callback, Ref* target, const std::string& key, float interval, unsigned repeat,
                float delay, bool paused);
  void unschedule(const std::string& key, Ref* target);
  bool isScheduled(const std::string& key, const Ref* target) const;
  void unscheduleAllForTarget(Ref* target);

  void pauseTarget(Ref* target);
  void resumeTarget(Ref* target);
  bool isTargetPaused(const Ref* target) const;

  // Frame stages, in this order. beginFrame comes first, before the frame's input: a timer that
  // starts (is scheduled or resumed) after it but before runTimers starts at this frame's moment, so
  // this frame's dt is time from before it existed and is not counted.
  void beginFrame() { ++frame_; beforeTimers_ = true; }
  void runUpdates(float dt);
  void runTimers(float dt);
  void update(float dt) { runUpdates(dt); runTimers(dt); }

 private:
  struct UpdateEntry {
    Ref* target;
    int priority;
    uint64_t order;
    bool paused;
    bool dead = false;
    Callback callback;
  };
  struct Timer {
    Ref* target;
    std::string key;
    Callback callback;
    float interval;
    unsigned repeat;
    float delay;
    bool useDelay;
    bool paused;
    bool dead = false;
    double elapsed = 0.0;
    unsigned timesExecuted = 0;
    uint64_t startFrame = 0;  // the frame whose dt it does not count (0: none)
  };

  using EntryCounts = std::unordered_map<const Ref*, int>;

  void insertUpdate(std::unique_ptr<UpdateEntry> entry);
  void fire(Timer& timer, float dt);
  void compact();
  void countTarget(const Ref* target, int delta);
  void dropCount(EntryCounts::iterator it) { spareCounts_.push_back(entryCount_.extract(it)); }
  void releaseSpareCallbacks(size_t from);
  bool hasEntries(const Ref* target) const;
  uint64_t startingFrame() const { return beforeTimers_ ? frame_ : 0; }

  std::vector<std::unique_ptr<UpdateEntry>> updates_;
  std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates_;  // added while the updates run
  std::vector<std::unique_ptr<Timer>> timers_;
  EntryCounts entryCount_;
  std::vector<std::unique_ptr<UpdateEntry>> spareUpdates_;  // dropped cells, callbacks let go
  std::vector<EntryCounts::node_type> spareCounts_;         // nodes taken out of entryCount_
  uint64_t nextOrder_ = 0;
  uint64_t frame_ = 1;  // frames count from 1, so a start frame of 0 names none
  bool beforeTimers_ = false;
  bool runningUpdates_ = false;
  int iterating_ = 0;
  bool needsCompaction_ = false;
};

}  // namespace engine
