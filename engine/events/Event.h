#pragma once

namespace engine {

// What a listener callback is told about the event it receives besides its data.
class Event {
 public:
  enum class Type { TOUCH, KEYBOARD };
  explicit Event(Type type) : type_(type) {}
  Type getType() const { return type_; }

 private:
  Type type_;
};

}  // namespace engine
