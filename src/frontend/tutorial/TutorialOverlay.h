#pragma once
// What the main screen and the menus ask of the tutorial overlay that guides a new game: the guided
// actions they report and the quit question of the back key; and what the overlay asks of the screen
// it guides (TutorialScreen). The front end's tutorial implements the overlay; the application
// installs its builder once, and without one the main screen shows no tutorial (so the screens are
// built and tested before the tutorial exists).
class TapMenuList;

namespace engine {
class Node;
class Ref;
}  // namespace engine

// The screen under the overlay; the main screen implements it.
class TutorialScreen {
 public:
  virtual ~TutorialScreen() = default;

  // The units tab's list, whose rows the overlay points at; null while there is none.
  virtual TapMenuList* guidedUnitsList() const = 0;
  // The tutorial is over: the overlay goes, the step becomes the finished one and is saved.
  virtual void clearTutorialEvent() = 0;
};

class TutorialOverlay {
 public:
  virtual ~TutorialOverlay() = default;

  // A guided action was done (ids 0-9): the overlay moves on to its next dialog. The reporter has
  // checked that the step awaits it; other ids change nothing.
  virtual void setEventOK(int eventId) = 0;
  // Asks whether to quit the tutorial; a question already open is replaced.
  virtual void quitTutorialCallback(engine::Ref* sender) = 0;

  // Builds the overlay for the screen that hosts it: the node to add (it is the TutorialOverlay
  // too), or null when it cannot be built.
  using Builder = engine::Node* (*)(TutorialScreen* mainScene);
  // The installed builder, or null; install(nullptr) removes it.
  static void install(Builder builder);
  static Builder installed();
};
