// The two pickers of one entry from a short fixed list: the language and the arena's ranking
// channel. A row tap only moves the yellow mark; nothing is applied until the owner's OK reads
// selectedValue.
#include <string>
#include <vector>

#include "engine/menus/MenuItemLabel.h"
#include "model/data/DataManager.h"
#include "model/data/TextIds.h"
#include "popups/PopupLayer.h"

// Holds what differs between the two pickers, so that initOptionList can build both. The sign of
// stepY sets the direction: a negative step puts row 0 at the top, a positive one puts it at the
// bottom.
struct PopupLayer::OptionListLayout {
  PopupKind kind;
  float fontSize;
  engine::Vec2 menuAt;  // the rows' menu on the panel
  float firstRowY;      // row i stands at firstRowY + stepY * i in that menu
  float stepY;
};

namespace {
const engine::Color4B kMarked(255, 255, 0, 255);
const engine::Color4B kUnmarked(255, 255, 255, 255);
const engine::Size kShadow(1, -1);
constexpr int kLanguageRows = 3;
constexpr int kChannelFirstName = 10121;
// Names and ranges are parallel runs of text ids with one entry per channel: row 2 joins text
// 10123 with text 10153. Changing kChannelRows needs matching texts in both runs.
constexpr int kChannelFirstRange = 10151;
constexpr int kChannelRows = 5;
}  // namespace

PopupLayer* PopupLayer::showChangeLocal(const ButtonAction& cancel, const ButtonAction& ok) {
  return build([&](PopupLayer& p) { return p.initChangeLocal(cancel, ok); });
}

PopupLayer* PopupLayer::showChangeLeagueChannel(int32_t channel, const ButtonAction& cancel, const ButtonAction& ok) {
  return build([&](PopupLayer& p) { return p.initChangeLeagueChannel(channel, cancel, ok); });
}

// Starts on the language now in use. selectedValue has to be set before initOptionList, because
// that function marks the chosen row while it builds.
bool PopupLayer::initChangeLocal(const ButtonAction& cancel, const ButtonAction& ok) {
  if (!init()) return false;
  const DataManager& dm = *DataManager::getInstance();
  selectedValue = dm.languageIndex;
  std::vector<std::string> rows;
  for (int i = 0; i < kLanguageRows; ++i) rows.push_back(dm.getLocalStringData(text_id::kFirstLanguage + i));
  // Row 0 at the top.
  static const OptionListLayout layout{PopupKind::LanguagePicker, 24, engine::Vec2(194, 254), 0, -40};
  return initOptionList(layout, rows, cancel, ok);
}

// The given channel is not checked against the rows. A value outside 0 to 4 matches no tag, so the
// picker opens with no row marked and selectedValue keeps that value until a row is tapped.
bool PopupLayer::initChangeLeagueChannel(int32_t channel, const ButtonAction& cancel, const ButtonAction& ok) {
  if (!init()) return false;
  const DataManager& dm = *DataManager::getInstance();
  selectedValue = channel;
  std::vector<std::string> rows;
  for (int i = 0; i < kChannelRows; ++i) {
    rows.push_back(dm.getLocalStringData(kChannelFirstName + i) + dm.getLocalStringData(kChannelFirstRange + i));
  }
  // Channel 0 (the lowest ranks) at the bottom, channel 4 at the top.
  static const OptionListLayout layout{PopupKind::LeagueChannelPicker, 18, engine::Vec2(194, 260), -160, 40};
  return initOptionList(layout, rows, cancel, ok);
}

// Expects the caller to have run init() and set selectedValue. The row's index in the list becomes
// the value it selects, so the order of rows carries meaning.
bool PopupLayer::initOptionList(const OptionListLayout& layout, const std::vector<std::string>& rows,
                                const ButtonAction& cancel, const ButtonAction& ok) {
  if (!buildFrame(layout.kind, true)) return false;
  engine::Menu* rowMenu = engine::Menu::create();
  if (!rowMenu) return false;
  for (size_t i = 0; i < rows.size(); ++i) {
    const int tag = static_cast<int>(i);
    engine::Label* label =
        makeLabel(rows[i], layout.fontSize, engine::Size(), engine::TextHAlignment::CENTER, kShadow, 2);
    if (!label) return false;
    // The tag goes on both nodes because each has its own reader: markOptionRows compares the
    // label's, changeLocalCallback takes the row's. They must stay equal, or a tap would mark a
    // different row.
    label->setTag(tag);
    auto* row = engine::MenuItemLabel::create(label, [this](engine::Ref* sender) { changeLocalCallback(sender); });
    if (!row) return false;
    row->setTag(tag);
    // Languages stand at 0, -40 and -80, which is 254, 214 and 174 on the panel. Channels run from
    // -160 for row 0 to -160 + 40 * 4 = 0 for row 4, which is 100 up to 260 on the panel.
    row->setPosition(0, layout.firstRowY + layout.stepY * static_cast<float>(i));
    rowMenu->addChild(row);
    optionLabels.pushBack(label);
  }
  // Called after the loop, when all labels are in optionLabels, so that the opening choice is
  // already yellow.
  markOptionRows();
  rowMenu->setPosition(layout.menuAt);
  panel->addChild(rowMenu, 2);

  const DataManager& dm = *DataManager::getInstance();
  engine::MenuItemSprite* cancelButton =
      makeButton("btn_pop_n.png", "btn_pop_s.png", dm.getLocalStringData(text_id::kCancel), cancel, kShadow, 2);
  engine::MenuItemSprite* okButton =
      makeButton("btn_pop_n.png", "btn_pop_s.png", dm.getLocalStringData(text_id::kOk), ok, kShadow, 2);
  // Tested before the buttons are positioned and listed, since a null in the list would end it
  // early.
  if (!cancelButton || !okButton) return false;
  cancelButton->setPosition(-80, 0);
  okButton->setPosition(80, 0);
  engine::Menu* buttons = engine::Menu::create(cancelButton, okButton, nullptr);
  if (!buttons) return false;
  buttons->setPosition(194, 44);
  panel->addChild(buttons, 2);
  return true;
}

// A sender that is null or no Node is ignored and the earlier choice stays. Tapping the marked row
// again changes nothing visible.
void PopupLayer::changeLocalCallback(engine::Ref* sender) {
  auto* row = dynamic_cast<engine::Node*>(sender);
  if (!row) return;
  selectedValue = row->getTag();
  markOptionRows();
}

// Repaints each row instead of only the old and the new one, so no record of the previous choice
// is needed. Tags are unique, so at most one label turns yellow.
void PopupLayer::markOptionRows() {
  for (engine::Label* label : optionLabels) {
    label->setTextColor(label->getTag() == selectedValue ? kMarked : kUnmarked);
  }
}
