#pragma once
// Typing into edit boxes in tests, through the same calls the desktop backend makes (TextInput's
// active sink), so the delegate hears what a player's typing would make it hear, in the same order.
#include <string>

namespace engine {
class EditBox;
}

namespace engine::testing {

// A tap on the box through the real dispatcher; nothing when it edits already.
void beginEditing(EditBox* box);
// One text event per code point, each a text change. The box must be editing.
void typeText(EditBox* box, const std::string& text);
// Backspace until the box is empty. The box must be editing.
void clearText(EditBox* box);
// Enter: return, editing ended, editing ended with the action RETURN. The box must be editing.
void pressReturn(EditBox* box);
// What a player does to put a text in: tap the box, erase what it holds, type, press Enter.
void enterText(EditBox* box, const std::string& text);

}  // namespace engine::testing
