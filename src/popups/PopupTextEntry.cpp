// The four one-line text-entry dialogs: a unit's name, an arena comment, the arena greeting and the
// arena nickname. They share one build: prompt, edit box preset with the owner's text, cancel and
// OK; the name dialog adds the random-name button, the comment dialog a preview of the comment.
// The dialog keeps the box's text in inputText and applies no limit: its owner does.
#include "engine/audio/Audio.h"
#include "engine/effects/Scale9Sprite.h"
#include "engine/util/Random.h"
#include "engine/util/Utf.h"
#include "model/data/DataManager.h"
#include "model/data/TextIds.h"
#include "popups/PopupLayer.h"

namespace {

constexpr const char* kEditBar = "nameEditBar.png";
constexpr const char* kPreviewFrame = "9slicePopSpr.png";
constexpr const char* kPreviewStartText = "Hello.";
const engine::Color3B kPromptColour(200, 200, 200);
const engine::Size kShadow(2, -2);
// The stock names are texts 40001-40200.
constexpr int kStockNameBase = 40000;
constexpr int kStockNameCount = 200;
// The preview: 22 points a line plus 10, 600 wide, hanging from 324 points above the dialog.
constexpr float kPreviewLineHeight = 22.f;
constexpr float kPreviewMargin = 10.f;
constexpr float kPreviewWidth = 600.f;

}  // namespace

// Where each kind puts its parts; w and h stand for the panel's width and height where a row says so.
struct PopupLayer::TextEntryLayout {
  PopupKind kind;
  // The height the slide-in ends at. Only the name dialog uses one other than 0: 120 when raised,
  // -60 otherwise.
  float restY;
  int promptText;
  float promptSize;
  engine::Size promptArea;
  engine::TextHAlignment promptHAlign;
  engine::TextVAlignment promptVAlign;
  engine::Vec2 promptAnchor;
  // Prompt position: x = fixed + panel width x share, y = fixed + panel height x share.
  engine::Vec2 promptFixed;
  // For the comment dialog, fixed (0, -20) with share (0.5, 1) means the middle of the panel, 20
  // below its top.
  engine::Vec2 promptShare;
  engine::Size boxSize;
  engine::Vec2 boxAnchor;
  engine::Vec2 boxFixed;
  // Only x has a share; the box's y is fixed, measured from the panel's bottom. A share of 0.5
  // with a fixed x of 0 centres the box, a share of 0 leaves the fixed x alone.
  float boxWidthShare;
  engine::Vec2 menuFixed;
  // Works for the menu as boxWidthShare does for the box.
  float menuWidthShare;
};

namespace {

using L = engine::TextHAlignment;
using V = engine::TextVAlignment;

}  // namespace

PopupLayer* PopupLayer::showEditNamePop(std::string text, const ButtonAction& cancel, const ButtonAction& ok,
                                        bool raised) {
  // The lambda refers to this function's own copy of the text, so it is good only until the call
  // returns.
  return build([&](PopupLayer& p) { return p.initEditNamePop(text, cancel, ok, raised); });
}

PopupLayer* PopupLayer::showEditCommentPop(std::string text, const ButtonAction& cancel, const ButtonAction& ok) {
  return build([&](PopupLayer& p) { return p.initEditCommentPop(text, cancel, ok); });
}

PopupLayer* PopupLayer::showEditGreetingPop(std::string text, const ButtonAction& cancel, const ButtonAction& ok) {
  return build([&](PopupLayer& p) { return p.initEditGreetingPop(text, cancel, ok); });
}

PopupLayer* PopupLayer::showArenaNicknamePop(std::string text, const ButtonAction& cancel, const ButtonAction& ok) {
  return build([&](PopupLayer& p) { return p.initArenaNicknamePop(text, cancel, ok); });
}

bool PopupLayer::initEditNamePop(const std::string& text, const ButtonAction& cancel, const ButtonAction& ok,
                                 bool raised) {
  const TextEntryLayout layout{PopupKind::UnitName, raised ? 120.f : -60.f, 10026, 18, {342, 150},
                               L::CENTER, V::CENTER, {0.5f, 0.5f}, {184, 154}, {0, 0},
                               {292, 40}, {0, 0}, {16, 88}, 0, {186, 52}, 0};
  // Has to come first: it makes the panelMenu the random button joins, and the editBox and
  // inputText that randomCallBack writes.
  if (!initTextEntry(layout, text, cancel, ok)) return false;
  auto* normal = engine::Sprite::createWithSpriteFrameName("btn_random_n.png");
  auto* pressed = engine::Sprite::createWithSpriteFrameName("btn_random_s.png");
  if (!normal || !pressed) return false;
  auto* random = engine::MenuItemSprite::create(normal, pressed, [this](engine::Ref* item) { randomCallBack(item); });
  if (!random) return false;
  // Measured from the menu at (186, 52), so the button stands at (334, 107) on the panel. The box
  // runs from 16 to 308 and from 88 to 128, which puts the button just past its right end, at
  // about its middle height.
  random->setPosition(148, 55);
  panelMenu->addChild(random);
  return true;
}

bool PopupLayer::initEditCommentPop(const std::string& text, const ButtonAction& cancel, const ButtonAction& ok) {
  const TextEntryLayout layout{PopupKind::ArenaComment, 0, 10160, 16, {342, 220},
                               L::LEFT, V::TOP, {0.5f, 1}, {0, -20}, {0.5f, 1},
                               {360, 40}, {0.5f, 0}, {0, 88}, 0.5f, {0, 44}, 0.5f};
  if (!initTextEntry(layout, text, cancel, ok)) return false;
  // Shows the start text, whatever text the owner preset, until editBoxReturn first copies
  // inputText here.
  previewLabel = engine::Label::createWithTTF(kPreviewStartText, kFont, 14, engine::Size(580, 300), L::LEFT, V::TOP);
  if (!previewLabel) return false;
  previewLabel->setAnchorPoint(engine::Vec2(0, 1));
  // From -285 the 580 wide label reaches 295, inside the box's -300 to 300, and its top is 4 below
  // the box's top at 324.
  previewLabel->setPosition(-285, 320);
  // A child of the dialog and not of the panel, so the panel's slide does not move the preview.
  // Depth 3 keeps the text over its box at 2.
  addChild(previewLabel, 3);
  previewBox = engine::Scale9Sprite::create(kPreviewFrame);
  if (!previewBox) return false;
  previewBox->setAnchorPoint(engine::Vec2(0.5f, 1));
  previewBox->setPosition(0, 324);
  previewBox->setOpacity(180);
  // One line gives 22 + 10 = 32 points, three lines give 76. setCommentBoxString uses the same
  // sum, so the two must change together.
  previewBox->setContentSize(
      engine::Size(kPreviewWidth, kPreviewLineHeight * static_cast<float>(shownLineCount(previewLabel)) + kPreviewMargin));
  addChild(previewBox, 2);
  return true;
}

bool PopupLayer::initEditGreetingPop(const std::string& text, const ButtonAction& cancel, const ButtonAction& ok) {
  const TextEntryLayout layout{PopupKind::ArenaGreeting, 0, 10161, 16, {342, 220},
                               L::LEFT, V::TOP, {0.5f, 1}, {0, -20}, {0.5f, 1},
                               {360, 40}, {0.5f, 0}, {0, 88}, 0.5f, {186, 44}, 0};
  return initTextEntry(layout, text, cancel, ok);
}

bool PopupLayer::initArenaNicknamePop(const std::string& text, const ButtonAction& cancel, const ButtonAction& ok) {
  const TextEntryLayout layout{PopupKind::ArenaNickname, 0, 10177, 18, {342, 150},
                               L::LEFT, V::TOP, {0, 1}, {20, -20}, {0, 1},
                               {330, 40}, {0, 0}, {30, 95}, 0, {196, 44}, 0};
  return initTextEntry(layout, text, cancel, ok);
}

// Builds what the four dialogs share from the kind's layout. It gives false as soon as a needed
// part is missing, so after true a caller may use panel, editBox and panelMenu without checking
// them.
bool PopupLayer::initTextEntry(const TextEntryLayout& layout, const std::string& text, const ButtonAction& cancel,
                               const ButtonAction& ok) {
  if (!init() || !buildFrame(layout.kind, true)) return false;
  if (!panel) return false;
  // The kind's own rest height in place of the frame's slide to 0.
  panel->stopAllActions();
  // The stopped slide can no longer make the dialog ready, so the new one carries the kind's
  // setsReady. PopupSlot::closeWhenReady refuses a dialog that is not ready.
  panel->runAction(slideIn(popupFrameSettings(layout.kind).setsReady, layout.restY));
  const engine::Size size = panel->getContentSize();
  const DataManager& dm = *DataManager::getInstance();

  messageLabel = makeLabel(dm.getLocalStringData(layout.promptText), layout.promptSize, layout.promptArea,
                           layout.promptHAlign, kShadow, 0);
  if (!messageLabel) return false;
  messageLabel->setVerticalAlignment(layout.promptVAlign);
  messageLabel->setTextColor(engine::Color4B(kPromptColour.r, kPromptColour.g, kPromptColour.b, 255));
  messageLabel->setAnchorPoint(layout.promptAnchor);
  messageLabel->setPosition(layout.promptFixed.x + size.width * layout.promptShare.x,
                            layout.promptFixed.y + size.height * layout.promptShare.y);
  panel->addChild(messageLabel, 2);

  // Set before any typing, so that an OK without an edit hands back the preset text.
  inputText = text;
  editBox = engine::EditBox::create(layout.boxSize, engine::Scale9Sprite::create(kEditBar));
  if (!editBox) return false;
  editBox->setText(inputText);
  editBox->setInputMode(engine::EditBox::InputMode::SINGLE_LINE);
  editBox->setReturnType(engine::EditBox::ReturnType::SEND);
  editBox->setFontColor(engine::Color3B::WHITE);
  editBox->setAnchorPoint(layout.boxAnchor);
  editBox->setPosition(layout.boxFixed.x + size.width * layout.boxWidthShare, layout.boxFixed.y);
  // From here on the box reports to the editBox methods below, which keep inputText in step with
  // it.
  editBox->setDelegate(this);
  panel->addChild(editBox, 2);

  engine::MenuItemSprite* cancelButton =
      makeButton("btn_pop_n.png", "btn_pop_s.png", dm.getLocalStringData(text_id::kCancel), cancel, kShadow, 0);
  engine::MenuItemSprite* okButton =
      makeButton("btn_pop_n.png", "btn_pop_s.png", dm.getLocalStringData(text_id::kOk), ok, kShadow, 0);
  // Checked before the menu is made, because a null ends the menu's item list.
  if (!cancelButton || !okButton) return false;
  // Both buttons are placed from the menu's own position, 80 to either side.
  cancelButton->setPosition(-80, 0);
  okButton->setPosition(80, 0);
  panelMenu = engine::Menu::create(cancelButton, okButton, nullptr);
  if (!panelMenu) return false;
  panelMenu->setPosition(layout.menuFixed.x + size.width * layout.menuWidthShare, layout.menuFixed.y);
  panel->addChild(panelMenu, 2);
  return true;
}

// Puts a random stock name in place of whatever was typed. It writes inputText and the box itself
// and does not wait for the box to report the change.
void PopupLayer::randomCallBack(engine::Ref*) {
  if (DataManager::getInstance()->seOn) engine::Audio::instance().playEffect("sound/se_click1.wav");
  // Both ends can be drawn. The range starts at 1 because the base id 40000 is not a stock name: 1
  // gives text 40001, 200 gives 40200.
  const int k = engine::Random::intInRange(1, kStockNameCount);
  const std::string name = DataManager::getInstance()->getLocalStringData(kStockNameBase + k);
  inputText = engine::utf::toUtf8(engine::utf::toUtf16(name));
  if (editBox) editBox->setText(inputText);
}

int PopupLayer::shownLineCount(engine::Label* label) { return label ? label->getStringNumLines() : 0; }

void PopupLayer::setCommentBoxString() {
  // editBoxReturn calls this for all the text-entry kinds, and only the comment dialog builds a
  // preview.
  if (!previewBox || !previewLabel) return;
  // The label takes the new text first, since the box's height comes from its line count.
  previewLabel->setString(inputText);
  previewBox->setContentSize(
      engine::Size(kPreviewWidth, kPreviewLineHeight * static_cast<float>(shownLineCount(previewLabel)) + kPreviewMargin));
}

void PopupLayer::editBoxEditingDidBegin(engine::EditBox*) {}

// Follows each reported change, so inputText is current even if OK is pressed before the box
// reports a return.
void PopupLayer::editBoxTextChanged(engine::EditBox*, const std::string& text) { inputText = text; }

// Writes the kept text back to the box, then brings the preview up to date. Both steps only copy
// inputText, so a second run changes nothing more.
void PopupLayer::editBoxReturn(engine::EditBox* box) {
  if (box) box->setText(inputText);
  setCommentBoxString();
}

// However the editing ended, the text is kept: the action is ignored, and leaving the box counts
// as a return.
void PopupLayer::editBoxEditingDidEndWithAction(engine::EditBox* box, EditBoxEndAction) { editBoxReturn(box); }
