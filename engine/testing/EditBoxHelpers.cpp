/*
 * Types into an edit box through the active text input sink, which a tap first makes the box
 * itself. The sink is looked up again for each event, so if editing ends midway the test records a
 * failure and the remaining input is dropped.
 */
#include "engine/testing/EditBoxHelpers.h"

#include <gtest/gtest.h>

#include <string_view>

#include "engine/testing/InputHelpers.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TextInput.h"
#include "engine/util/Utf.h"

namespace engine::testing {

namespace {
// The box's sink, when the typing is the box's; a test failure otherwise.
TextInputSink* sinkOf(EditBox* box) {
  if (box && TextInput::activeSink() == box) return box;
  // Does not leave the function, so callers must check for null.
  ADD_FAILURE() << "the edit box is not editing, so it takes no typing";
  return nullptr;
}
}  // namespace

void beginEditing(EditBox* box) {
  if (!box->isEditing()) tap(box);
}

void typeText(EditBox* box, const std::string& text) {
  std::string_view rest = text;
  while (!rest.empty()) {
    TextInputSink* sink = sinkOf(box);
    if (!sink) return;
    // The prefix removed is as long as the cut, since a UTF-8 code point may take several bytes.
    const std::string_view one = utf::cutToCodePoints(rest, 1);
    sink->insertText(std::string(one));
    rest.remove_prefix(one.size());
  }
}

void clearText(EditBox* box) {
  while (!box->getText().empty()) {
    TextInputSink* sink = sinkOf(box);
    if (!sink) return;
    sink->deleteBackward();
  }
}

void pressReturn(EditBox* box) {
  if (TextInputSink* sink = sinkOf(box)) sink->pressReturn();
}

void enterText(EditBox* box, const std::string& text) {
  beginEditing(box);
  clearText(box);
  typeText(box, text);
  pressReturn(box);
}

}  // namespace engine::testing
