#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// One pool for the whole process, drained at the end of every frame.
class AutoreleasePool {
 public:
  static AutoreleasePool& instance();
  void add(Ref* object) { objects_.push_back(object); }
  // Releases every object added so far; objects autoreleased while draining wait for the next drain.
  void drain();

 private:
  std::vector<Ref*> objects_;
  std::vector<Ref*> draining_;
};

}  // namespace engine
