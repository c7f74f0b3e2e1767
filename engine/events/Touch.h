#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class EventListener;

// One finger (or the mouse, touch 0) from its beginning to its end, in design points.
class Touch : public Ref {
 public:
  Touch(int id, const Vec2& location);
  ~Touch() override;

  int getId() const { return id_; }
  const Vec2& getLocation() const { return location_; }
  const Vec2& getPreviousLocation() const { return previous_; }
  const Vec2& getStartLocation() const { return start_; }
  Vec2 getDelta() const { return location_ - previous_; }

 private:
  friend class EventDispatcher;
  // A one-by-one listener that took this touch at its beginning. The serial tells a listener that was
  // removed and registered again (a new registration holds no claim) from the one that claimed.
  struct Claim {
    RefPtr<EventListener> listener;
    uint64_t serial;
  };

  void moveTo(const Vec2& location) {
    previous_ = location_;
    location_ = location;
  }

  int id_;
  Vec2 location_;
  Vec2 previous_;
  Vec2 start_;
  std::vector<Claim> claims_;
  bool swallowed_ = false;  // kept from the all-at-once listeners for its whole life
};

}  // namespace engine
