/*
 * Runs a one-line text field from tap through typing to the end of editing. A tap leads to
 * beginEditing(), which claims the typing through TextInput and registers a watcher for touches
 * outside the box. Typed text then arrives through the sink methods, which do nothing while
 * editing_ is false. Return, an outside tap or a rival field lead to finishEditing(), which tells
 * the delegate; onExit() goes straight to stopEditing() and tells nothing. The caret is never part
 * of text_: showText() adds it to the label alone.
 */
#include "engine/ui/EditBox.h"

#include <algorithm>
#include <limits>

#include "engine/director/Director.h"
#include "engine/effects/ClippingNode.h"
#include "engine/effects/Scale9Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/scene/Layer.h"
#include "engine/text/Label.h"
#include "engine/util/Utf.h"

namespace engine {

namespace {

// Before every other listener, so that it sees a touch that something else then swallows.
constexpr int kOutsideWatcherPriority = std::numeric_limits<int>::min();
constexpr const char* kCaret = "|";

// Testing single bytes works for UTF-8: the bytes of a multi-byte sequence are all 0x80 or above,
// so none equals '\n' or '\r'.
std::string withoutLineBreaks(std::string text) {
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }), text.end());
  return text;
}

EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

}  // namespace

bool EditBox::init(const Size& size, Scale9Sprite* background) {
  setAnchorPoint({0.5f, 0.5f});
  label_ = Label::createWithTTF("", DEFAULT_FONT, DEFAULT_FONT_SIZE);
  if (!label_) return false;
  label_->setAnchorPoint({0.f, 0.5f});
  textClip_ = ClippingNode::create(LayerColor::create(Color4B::WHITE, size.width, size.height));
  textClip_->addChild(label_);
  addChild(textClip_, 1);
  if (background) {
    background_ = background;
    addChild(background_, 0);
  }
  // Must follow the creation of label_ and textClip_: layout() sizes the stencil and places the
  // text only once they exist.
  setContentSize(size);
  setFontColor(fontColor_);

  auto* listener = EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](Touch* touch, Event*) {
    return isShownWithAncestors() && containsTouch(touch->getLocation());
  };
  // The touch must also end on the box; one that begins here and slides off starts nothing.
  listener->onTouchEnded = [this](Touch* touch, Event*) {
    if (!editing_ && containsTouch(touch->getLocation())) beginEditing();
  };
  dispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
  return true;
}

EditBox::~EditBox() {
  TextInput::detach(this);
  if (outsideWatcher_ && outsideWatcher_->isRegistered()) {
    if (Director* director = Director::peekInstance()) director->getEventDispatcher()->removeEventListener(outsideWatcher_);
  }
}

// The text limit is not applied here, only in insertText().
void EditBox::setText(const std::string& text) {
  text_ = withoutLineBreaks(text);
  showText();
}

void EditBox::setFontColor(const Color3B& color) {
  fontColor_ = color;
  label_->setTextColor(Color4B(color, 255));
}

void EditBox::setDelegate(EditBoxDelegate* delegate) {
  delegate_ = delegate;
  Ref* ref = dynamic_cast<Ref*>(delegate);
  delegateRef_ = ref;
  // An empty delegateRef_ can mean a plain delegate or a destroyed Ref; this flag tells them
  // apart. A plain delegate is not tracked, so it must be unset before it dies.
  delegateIsRef_ = ref != nullptr;
}

EditBoxDelegate* EditBox::getDelegate() const { return delegateIsRef_ && !delegateRef_ ? nullptr : delegate_; }

void EditBox::setContentSize(const Size& size) {
  Node::setContentSize(size);
  layout();
}

void EditBox::layout() {
  const Size& size = getContentSize();
  if (background_) {
    background_->setAnchorPoint({0.5f, 0.5f});
    background_->setPosition(size.width / 2, size.height / 2);
    background_->setContentSize(size);
  }
  if (textClip_) {
    textClip_->getStencil()->setContentSize(size);
    showText();
  }
}

void EditBox::onExit() {
  stopEditing();
  Node::onExit();
}

bool EditBox::containsTouch(const Vec2& worldPoint) const {
  const Size& size = getContentSize();
  return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(worldPoint));
}

bool EditBox::isShownWithAncestors() const {
  for (const Node* n = this; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

void EditBox::beginEditing() {
  const Size& size = getContentSize();
  TextInput::attach(this, getNodeToWorldTransform().applyToRect(Rect(0, 0, size.width, size.height)));
  if (TextInput::activeSink() != this) return;  // the field it took the typing from gave it away
  editing_ = true;
  if (!outsideWatcher_) {
    outsideWatcher_ = EventListenerTouchOneByOne::create();
    // Returns false so as not to claim the touch. The lambda holds a bare `this`, which is why
    // stopEditing() and the destructor unregister the watcher.
    outsideWatcher_->onTouchBegan = [this](Touch* touch, Event*) {
      if (editing_ && !containsTouch(touch->getLocation())) finishEditing(EndAction::UNKNOWN);
      return false;
    };
  }
  if (!outsideWatcher_->isRegistered()) dispatcher()->addEventListenerWithFixedPriority(outsideWatcher_, kOutsideWatcherPriority);
  showText();
  const RefPtr<EditBox> keep(this);
  if (EditBoxDelegate* d = getDelegate()) d->editBoxEditingDidBegin(this);
}

void EditBox::stopEditing() {
  if (!editing_) return;
  // Cleared first, so that showText() below drops the caret and a nested call returns at once.
  editing_ = false;
  TextInput::detach(this);
  if (outsideWatcher_ && outsideWatcher_->isRegistered()) dispatcher()->removeEventListener(outsideWatcher_);
  showText();
}

void EditBox::finishEditing(EndAction action) {
  if (!editing_) return;
  // A delegate may remove the box, or destroy itself, in any of these calls.
  const RefPtr<EditBox> keep(this);
  // Editing ends before any delegate call, so a delegate sees isEditing() false and may start
  // editing again. getDelegate() is asked anew each time because an earlier call may have
  // destroyed or replaced the delegate.
  stopEditing();
  if (action == EndAction::RETURN) {
    if (EditBoxDelegate* d = getDelegate()) d->editBoxReturn(this);
  }
  if (EditBoxDelegate* d = getDelegate()) d->editBoxEditingDidEnd(this);
  if (EditBoxDelegate* d = getDelegate()) d->editBoxEditingDidEndWithAction(this, action);
}

void EditBox::insertText(const std::string& utf8) {
  if (!editing_) return;
  const std::string typed = withoutLineBreaks(utf8);
  if (typed.empty()) return;
  const std::string next = textLimit_ ? textLimit_(text_ + typed) : text_ + typed;
  // A limit that gives back the old text refuses the key, and the delegate hears nothing.
  if (next == text_) return;
  text_ = next;
  textChanged();
}

void EditBox::deleteBackward() {
  if (!editing_ || text_.empty()) return;
  // resize() counts bytes, so the new length is the byte size of the text cut by one code point.
  text_.resize(utf::cutToCodePoints(text_, utf::codePointCount(text_) - 1).size());
  textChanged();
}

void EditBox::pressReturn() { finishEditing(EndAction::RETURN); }

void EditBox::textInputTaken() { finishEditing(EndAction::UNKNOWN); }

void EditBox::textChanged() {
  showText();
  const RefPtr<EditBox> keep(this);
  if (EditBoxDelegate* d = getDelegate()) d->editBoxTextChanged(this, text_);
}

void EditBox::showText() {
  label_->setString(editing_ ? text_ + kCaret : text_);
  const Size& size = getContentSize();
  // Example: a box 200 wide has room 188. A label 250 wide gets x = 6 + 188 - 250 = -56 while
  // editing, so its right edge lies at 194, one inset from the box's edge.
  const float room = size.width - 2 * TEXT_INSET;
  const float width = label_->getContentSize().width;
  // While editing, the end of a long text stays in view; otherwise its start.
  const float x = editing_ && width > room ? TEXT_INSET + room - width : TEXT_INSET;
  label_->setPosition(x, size.height / 2);
}

}  // namespace engine
