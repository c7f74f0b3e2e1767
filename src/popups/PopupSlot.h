#pragma once
// The owner's side of a dialog: a slot that holds the one dialog the owner has open. Opening
// centres the dialog on half the design size and adds it at the slot's depth; closing asks the dialog
// to close and empties the slot at once, so that the dialog finishes its way out by itself and a new
// one may open meanwhile. A creator's null result leaves the slot empty.
#include "engine/base/WeakRef.h"
#include "popups/PopupLayer.h"

// The depths dialogs stand at.
namespace PopupDepth {
inline constexpr int kMainSlot = 5000;
inline constexpr int kSubSlot = 5100;
inline constexpr int kTimedNotice = 6000;
// The title, option and tutorial screens' slot, and the main screen's back-key confirmations.
inline constexpr int kFrontSlot = 1000;
}  // namespace PopupDepth

class PopupSlot {
 public:
  explicit PopupSlot(int depth) : depth_(depth) {}

  // Closes the dialog the slot holds, then shows this one in it; false (and the slot empty) for null.
  bool open(engine::Node* owner, PopupLayer* dialog);
  // The same at another depth than the slot's own (the main screen's back-key questions stand lower).
  bool openAt(engine::Node* owner, PopupLayer* dialog, int depth);
  // Asks the dialog to close and empties the slot; nothing when it is empty.
  void close();
  // The back key's close: only a dialog whose slide-in has made it ready; true when one closed.
  bool closeWhenReady();
  // The dimmed background's close.
  void closeBlank();

  PopupLayer* get() const { return dialog_.get(); }
  explicit operator bool() const { return get() != nullptr; }
  int depth() const { return depth_; }

  // Shows a dialog no slot keeps (the self-closing notices): centred, at the depth. False for null.
  static bool place(engine::Node* owner, PopupLayer* dialog, int depth);

 private:
  int depth_;
  engine::WeakRef<PopupLayer> dialog_;
};
