#pragma once
// What the guided controls of the menus ask of the screen that hosts the tutorial overlay: whether it
// guides them now, and where their guided action goes. The main screen implements it.
class MenuGuide {
 public:
  // The tutorial guides the screen up to this step.
  static constexpr int kLastTutorialStep = 35;

  virtual ~MenuGuide() = default;

  // True while the tutorial overlay guides the screen.
  virtual bool tutorialRunning() const = 0;
  // Passes a guided action on to the overlay; nothing without one.
  virtual void reportTutorialEvent(int eventId) = 0;
};
