#pragma once
#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/scene/Node.h"
#include "engine/ui/TextInput.h"

namespace engine {

class ClippingNode;
class EditBox;
class Label;
class Scale9Sprite;

// What an edit box tells about its editing, in this order: began; text changed, with the whole
// text, on each change; then on Enter: return, ended, ended with the action RETURN; or, when a tap
// lands outside the box or another field takes the typing: ended, ended with UNKNOWN.
class EditBoxDelegate {
 public:
  enum class EditBoxEndAction { UNKNOWN, RETURN };

  virtual ~EditBoxDelegate() = default;
  virtual void editBoxEditingDidBegin(EditBox* /*box*/) {}
  virtual void editBoxEditingDidEnd(EditBox* /*box*/) {}
  virtual void editBoxTextChanged(EditBox* /*box*/, const std::string& /*text*/) {}
  virtual void editBoxReturn(EditBox* /*box*/) {}
  virtual void editBoxEditingDidEndWithAction(EditBox* /*box*/, EditBoxEndAction /*action*/) {}
};

// A single-line text field on a nine-slice background. A tap on it starts editing; while it edits,
// typed text goes to it (see TextInput) and a caret follows the text. It shows its text in a
// CJK-capable face, clipped to the box: a text too long for it shows its start, or while editing its
// end. A box that leaves the running scene stops editing without telling its delegate, which usually
// goes with it.
class EditBox : public Node, public TextInputSink {
 public:
  enum class InputMode { SINGLE_LINE };
  // The label of the soft keyboard's return key where there is one; recorded only on the desktop.
  enum class ReturnType { DEFAULT, SEND };

  static constexpr const char* DEFAULT_FONT = "fonts/NotoSansCJKkr-Regular.otf";
  static constexpr float DEFAULT_FONT_SIZE = 20.f;
  // Between the box's left edge and the text.
  static constexpr float TEXT_INSET = 6.f;

  // The background (may be null) is stretched to the size.
  static EditBox* create(const Size& size, Scale9Sprite* background) {
    return engine::create<EditBox>(size, background);
  }
  using Node::init;
  bool init(const Size& size, Scale9Sprite* background);
  ~EditBox() override;

  // Calls no delegate. Line breaks are dropped: the box holds one line.
  void setText(const std::string& text);
  const std::string& getText() const { return text_; }
  void setFontColor(const Color3B& color);
  const Color3B& getFontColor() const { return fontColor_; }
  // What typing may make of the text: the limit gets the text as it would be after a key and
  // gives back what the box keeps, so that a field stops at a length rule instead of taking more
  // than its owner will use. None keeps everything.
  using TextLimit = std::function<std::string(const std::string&)>;
  void setTextLimit(TextLimit limit) { textLimit_ = std::move(limit); }
  void setInputMode(InputMode mode) { inputMode_ = mode; }
  InputMode getInputMode() const { return inputMode_; }
  void setReturnType(ReturnType type) { returnType_ = type; }
  ReturnType getReturnType() const { return returnType_; }
  // The delegate is not owned. One that is also a Ref is held weakly: once it is destroyed the box
  // calls nothing more.
  void setDelegate(EditBoxDelegate* delegate);
  EditBoxDelegate* getDelegate() const;

  bool isEditing() const { return editing_; }
  Label* getLabel() const { return label_; }
  Scale9Sprite* getBackground() const { return background_; }
  // Holds the label; its stencil is the box's rectangle.
  ClippingNode* getTextClip() const { return textClip_; }

  void setContentSize(const Size& size) override;
  void onExit() override;

  // TextInputSink: what the backend (or a test helper) types while the box edits.
  void insertText(const std::string& utf8) override;
  void deleteBackward() override;
  void pressReturn() override;
  void textInputTaken() override;

 private:
  using EndAction = EditBoxDelegate::EditBoxEndAction;

  bool containsTouch(const Vec2& worldPoint) const;
  bool isShownWithAncestors() const;
  void beginEditing();
  // Stops taking the typing; tells nothing.
  void stopEditing();
  void finishEditing(EndAction action);
  void textChanged();
  void showText();
  void layout();

  std::string text_;
  TextLimit textLimit_;
  Color3B fontColor_ = Color3B::WHITE;
  InputMode inputMode_ = InputMode::SINGLE_LINE;
  ReturnType returnType_ = ReturnType::DEFAULT;
  EditBoxDelegate* delegate_ = nullptr;
  WeakRef<Ref> delegateRef_;  // set when the delegate is a Ref
  bool delegateIsRef_ = false;
  bool editing_ = false;
  Scale9Sprite* background_ = nullptr;  // a child
  ClippingNode* textClip_ = nullptr;     // a child, holding the label
  Label* label_ = nullptr;
  // While editing: hears every touch first, to end editing on one that begins outside the box.
  RefPtr<EventListenerTouchOneByOne> outsideWatcher_;
};

}  // namespace engine
