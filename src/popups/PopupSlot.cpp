/*
 * Puts dialogs on an owner's node and remembers the open one by a weak reference; every way of
 * closing empties the slot before the dialog is told to go, so a call back into the slot finds it
 * empty.
 */
#include "popups/PopupSlot.h"

#include "model/data/DataManager.h"

bool PopupSlot::place(engine::Node* owner, PopupLayer* dialog, int depth) {
  if (!owner || !dialog) return false;
  const engine::Size design = DataManager::getInstance()->designSize;
  dialog->setPosition(design.width / 2, design.height / 2);
  owner->addChild(dialog, depth);
  return true;
}

bool PopupSlot::open(engine::Node* owner, PopupLayer* dialog) { return openAt(owner, dialog, depth_); }

bool PopupSlot::openAt(engine::Node* owner, PopupLayer* dialog, int depth) {
  // A dialog no slot holds any more could never be closed by its owner.
  close();
  if (!place(owner, dialog, depth)) return false;
  dialog_ = dialog;
  return true;
}

void PopupSlot::close() {
  PopupLayer* dialog = dialog_.get();
  dialog_.reset();
  if (dialog) dialog->removePopLayer();
}

bool PopupSlot::closeWhenReady() {
  PopupLayer* dialog = dialog_.get();
  // A dialog still sliding in stays in the slot, untouched.
  if (!dialog || !dialog->isReady) return false;
  close();
  return true;
}

void PopupSlot::closeBlank() {
  PopupLayer* dialog = dialog_.get();
  dialog_.reset();
  if (dialog) dialog->removeBlankPopLayer();
}
