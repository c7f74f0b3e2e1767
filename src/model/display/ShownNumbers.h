#pragma once
// A label written from numbers. Screens refresh their counters every frame, and formatting the
// numbers is most of that cost, so the text is made again only when a number changed since the
// last write (or the label no longer shows that write).
#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>

#include "engine/text/Label.h"

template <class... Numbers>
class ShownNumbers {
 public:
  // Writes format(numbers...) to the label unless it already shows the text made from these numbers.
  template <class Format>
  void show(engine::Label* label, const Format& format, Numbers... numbers) {
    if (!label) return;
    const std::tuple<Numbers...> now(numbers...);
    if (shown_ && label->getString() == text_ && sameAll(*shown_, now, std::index_sequence_for<Numbers...>{})) return;
    label->setString(format(numbers...));
    shown_ = now;
    text_ = label->getString();
  }

 private:
  // Equal numbers print alike, except that -0 prints with its sign; NaN is never the same.
  template <class T>
  static bool same(T a, T b) {
    if constexpr (std::is_floating_point_v<T>) return a == b && std::signbit(a) == std::signbit(b);
    return a == b;
  }
  template <size_t... I>
  static bool sameAll(const std::tuple<Numbers...>& a, const std::tuple<Numbers...>& b, std::index_sequence<I...>) {
    return (same(std::get<I>(a), std::get<I>(b)) && ...);
  }

  std::optional<std::tuple<Numbers...>> shown_;
  std::string text_;
};
