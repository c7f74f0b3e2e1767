// The arena lobby's build: background and fires, the channel button, the opponent panel, the lobby
// panel with the league, reward rows, ranked battle, own record and the three page buttons, then the
// lists.
#include "arena/ArenaScene.h"

#include <initializer_list>

#include "arena/CommentInfoLayer.h"
#include "arena/CommentListLayer.h"
#include "arena/HistoryInfoLayer.h"
#include "arena/HistoryListLayer.h"
#include "arena/RankerInfoLayer.h"
#include "arena/RankerListLayer.h"
#include "arena/UserDetailsLayer.h"
#include "engine/actions/RepeatActions.h"
#include "engine/audio/Audio.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Animate.h"
#include "engine/sheets/Animation.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/sheets/TextureCache.h"
#include "engine/text/Label.h"
#include "model/data/DataManager.h"
#include "model/display/ScreenLabels.h"
#include "model/player/UserData.h"
#include "model/units/Unit.h"

namespace {

using engine::Color3B;
using engine::Vec2;
using screen_text::kNumberFont;
using screen_text::kTextFont;
using screen_text::makeLabel;
using screen_text::Shadow;

const Color3B kGold(211, 180, 106);
const Color3B kSkyBlue(0, 191, 255);
const Color3B kOrange(255, 100, 0);
const Color3B kYellow(251, 209, 0);

// The six fires: offset from the screen centre and scale.
struct Fire {
  float dx, dy, scale;
};
// Three mirrored pairs: the higher a pair stands, the smaller it is, from 1.4 at 132 above the
// centre to 0.7 at 398.
constexpr Fire kFires[] = {{-364, 132, 1.4f}, {364, 132, 1.4f}, {-168, 287, 1.0f},
                           {168, 287, 1.0f},  {-102, 398, 0.7f}, {102, 398, 0.7f}};
constexpr const char* kFireSheet = "effect/fireFrameEff.png";
constexpr float kFireCell = 64;
constexpr int kFireColumns = 8;
// 64 cells in 8 columns make 8 rows, so the cells cover 512 by 512 of the sheet; at 0.02 a cell,
// one loop lasts 1.28.
constexpr int kFireCells = 64;
constexpr float kFireDelay = 0.02f;
constexpr uint8_t kFireOpacity = 120;

// Captions of the opponent buttons by tag, and of the history, comments and greeting buttons.
constexpr int kOpponentButtonTexts[] = {10156, 10149, 10157, 10158};
// Read by the same index as kLobbyButtonX and the callbacks and captions in buildLobbyButtons; a
// button that moves must move in all of them.
constexpr int kLobbyButtonTexts[] = {10148, 10149, 10150};
constexpr float kLobbyButtonX[] = {-150, 0, 150};

// League 0's values, shown until the server's league values arrive.
constexpr int kPlaceholderEntryCost = 100;
// Same row and column order as rewardLabels. The signs are part of the texts, which go onto the
// labels unchanged.
constexpr const char* kPlaceholderRewards[2][3] = {{"+4", "+10", "-1"}, {"+2", "+1", "0"}};

// Null as soon as one of the three frames is missing, so each caller tests the result before using
// it. Passing one frame twice makes two states look alike.
engine::MenuItemSprite* frameButton(const char* normal, const char* selected, const char* disabled,
                                    const engine::MenuItem::Callback& callback) {
  engine::Sprite* n = engine::Sprite::createWithSpriteFrameName(normal);
  engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(selected);
  engine::Sprite* d = engine::Sprite::createWithSpriteFrameName(disabled);
  if (!n || !s || !d) return nullptr;
  return engine::MenuItemSprite::create(n, s, d, callback);
}

// Ignores a null parent or child, so builders can pass on a sprite, label or list without testing
// it. The position counts in the parent's coordinates, and the anchor is left as the caller set
// it.
void addAt(engine::Node* parent, engine::Node* child, Vec2 at, int depth) {
  if (!parent || !child) return;
  child->setPosition(at);
  parent->addChild(child, depth);
}

}  // namespace

// The children go first, while the members still exist: the lists point back to the lobby and the
// button callbacks capture it. The captions are retained by the vector as well, so it is emptied
// too.
ArenaScene::~ArenaScene() {
  removeAllChildren();
  opponentButtonCaptions.clear();
}

// Fails only when the base layer does; a missing picture just leaves its member null. The state is
// set before anything is built because the builders read it: designSize through dataManager,
// shownChannel for the channel label, entryCost for the ranked button.
bool ArenaScene::init() {
  if (!engine::Layer::init()) return false;
  coveredByPanel = false;
  shownChannel = kFirstChannel;
  shownLeague = 0;
  currentArenaTab = kTabLobby;
  returnArenaTab = kTabLobby;
  entryCost = kPlaceholderEntryCost;
  dataManager = DataManager::getInstance();
  userData = UserData::getInstance();

  auto* frames = engine::SpriteFrameCache::getInstance();
  // The sheets have to be loaded before the first sprite is made, since sprites and buttons look
  // up their frames by name.
  frames->addSpriteFramesWithFile("ui/battleScene.plist");
  frames->addSpriteFramesWithFile("ui/arenaScene.plist");
  // The channel button wears the option panel's language button.
  frames->addSpriteFramesWithFile("ui/optionPanel.plist");

  const engine::Size design = dataManager->designSize;
  const Vec2 centre(design.width / 2, design.height / 2);
  // Depths on the lobby run from back to front: background 2, fires 5, lists 10, list titles 20,
  // gradient 90, panels and channel menu 100. List rows therefore pass behind the gradient and the
  // panels.
  background = engine::Sprite::createWithSpriteFrameName("arena_bg.png");
  addAt(this, background, centre, 2);
  for (const Fire& fire : kFires) process_fireObject(Vec2(centre.x + fire.dx, centre.y + fire.dy), fire.scale);
  gradient = engine::Sprite::createWithSpriteFrameName("arena_gradientBG.png");
  if (gradient) {
    // Widened around its bottom centre, so it spreads equally to both sides and stays on the lower
    // screen edge.
    gradient->setScaleX(16);
    gradient->setAnchorPoint(Vec2(0.5f, 0));
    addAt(this, gradient, Vec2(centre.x, 0), 90);
  }

  buildChannelButton();
  buildOpponentPanel();
  buildLobbyPanel();
  buildLists();
  return true;
}

void ArenaScene::process_fireObject(Vec2 position, float scale) {
  engine::Texture2D* sheet = engine::TextureCache::getInstance()->addImage(kFireSheet);
  if (!sheet) return;
  engine::Sprite* fire = engine::Sprite::createWithTexture(sheet, engine::Rect(0, 0, kFireCell, kFireCell));
  if (!fire) return;
  // Additive blending brightens what lies behind, so the dark parts of a cell add next to nothing.
  // Opacity 120 of 255 keeps the glow to a little under half.
  fire->setBlendFunc(engine::BlendFunc::ADDITIVE);
  fire->setScale(scale);
  fire->setOpacity(kFireOpacity);
  engine::Animation* cells = engine::Animation::createWithSheetCells(sheet, kFireCell, kFireColumns, kFireCells, kFireDelay);
  // Without the animation the fire is still added and stands still on its first cell.
  if (engine::Animate* play = engine::Animate::create(cells)) fire->runAction(engine::RepeatForever::create(play));
  // Every fire sits 8 left of the point asked for, whatever its scale: the pair at -364 and 364
  // lands at -372 and 356 from the centre.
  addAt(this, fire, Vec2(position.x - 8, position.y), 5);
}

void ArenaScene::buildChannelButton() {
  const engine::Size design = dataManager->designSize;
  channelButton = frameButton("btn_language_n.png", "btn_language_s.png", "btn_language_n.png",
                              [this](engine::Ref* sender) { changeLeagueCallback(sender); });
  // Without the button, channelLabel and channelMenu stay null as well, so code that relabels the
  // channel has to test for that.
  if (!channelButton) return;
  channelButton->setAnchorPoint(Vec2(0, 0));
  // Counted from the menu, which stands at the middle of the screen: the button's left edge is 310
  // left of the middle.
  channelButton->setPosition(-310, 0);
  channelLabel = makeLabel(channelCaption(shownChannel), kTextFont, 14, kGold, Shadow::Soft);
  if (channelLabel) {
    channelLabel->setAnchorPoint(Vec2(0, 0.5f));
    addAt(channelButton, channelLabel, Vec2(40, channelButton->getContentSize().height / 2 + 2), 2);
  }
  channelMenu = engine::Menu::create(channelButton);
  addAt(this, channelMenu, Vec2(design.width / 2, design.height - 130), 100);
}

void ArenaScene::buildOpponentPanel() {
  const engine::Size design = dataManager->designSize;
  opponentPanel = engine::Layer::create();
  // Starts parked because the first page shown is the lobby; only x is out of view, y already has
  // its on-screen value.
  addAt(this, opponentPanel, Vec2(kParkedX, design.height - 140), 100);
  opponentInfoPanel = recordPanel();
  addAt(opponentPanel, opponentInfoPanel, Vec2(0, 0), 2);
  engine::Menu* menu = engine::Menu::create();
  for (int i = 0; i < 4; ++i) {
    engine::MenuItemSprite* button =
        frameButton("btn_unitTap_n.png", "btn_unitTap_s.png", "btn_unitTap_s.png",
                    [this](engine::Ref* sender) { targetTapCallback(sender); });
    // A missing button leaves its slot in opponentButtons null; the others keep their tags and
    // places.
    if (!button) continue;
    // targetTapCallback chooses the action by this tag, so the order of kOpponentButtonTexts must
    // match its cases: tag 1 carries text 10149 and opens the comments.
    button->setTag(i);
    button->setAnchorPoint(Vec2(0.5f, 1));
    // Gives x = -228, -76, 76 and 228, a row centred on the menu.
    button->setPosition(-228 + 152 * i, 34);
    const engine::Size size = button->getContentSize();
    if (engine::Label* caption =
            makeLabel(text(kOpponentButtonTexts[i]), kTextFont, 16, Color3B::WHITE, Shadow::Hard)) {
      // Captions that could not be made are not in the vector, so an index there can differ from
      // the button's; the tag still tells which text belongs to the caption.
      caption->setTag(i);
      addAt(button, caption, Vec2(size.width / 2, size.height / 2 + 5), 3);
      opponentButtonCaptions.pushBack(caption);
    }
    opponentButtons[i] = button;
    menu->addChild(button);
  }
  addAt(opponentPanel, menu, Vec2(0, -70), 2);
}

void ArenaScene::buildLobbyPanel() {
  const engine::Size design = dataManager->designSize;
  lobbyPanel = engine::Layer::create();
  // The panel's origin is the middle of the screen, 80 above its lower edge; negative x in its
  // children means left of the middle.
  addAt(this, lobbyPanel, Vec2(design.width / 2, 80), 100);

  leagueIcon = engine::Sprite::createWithSpriteFrameName("arena_rank_0.png");
  addAt(lobbyPanel, leagueIcon, Vec2(-244, 60), 2);
  // Aligned to the bottom of a fixed box, so a short name stays low and a longer one that wraps
  // grows upwards.
  leagueNameLabel = makeLabel(text(10142), kTextFont, 14, kSkyBlue, Shadow::Hard, engine::Size(460, 40),
                              engine::TextHAlignment::LEFT, engine::TextVAlignment::BOTTOM);
  if (leagueNameLabel) {
    leagueNameLabel->setAnchorPoint(Vec2(0, 0));
    addAt(lobbyPanel, leagueNameLabel, Vec2(-162, 85), 2);
  }

  // One frame serves all three states, so a tap shows no change. At depth 0 it lies behind
  // everything else on the panel, which is at depth 2.
  if (engine::MenuItemSprite* backdrop = frameButton("blackBG.png", "blackBG.png", "blackBG.png",
                                                     [this](engine::Ref* sender) { blankCallback(sender); })) {
    backdrop->setAnchorPoint(Vec2(0.5f, 0));
    backdrop->setScale(6, 2.1f);
    backdrop->setOpacity(50);
    engine::Menu* backdropMenu = engine::Menu::create(backdrop);
    backdrop->setPosition(0, 0);
    addAt(lobbyPanel, backdropMenu, Vec2(0, 0), 0);
  }

  buildRewardRows();
  // The ranked button and the three page buttons share this menu. It stays at the panel's origin,
  // so their positions are panel coordinates.
  engine::Menu* menu = engine::Menu::create();
  buildRankedButton(menu);
  ownInfoPanel = recordPanel();
  addAt(lobbyPanel, ownInfoPanel, Vec2(0, 162), 2);
  buildLobbyButtons(menu);
  addAt(lobbyPanel, menu, Vec2(0, 0), 2);
}

void ArenaScene::buildRewardRows() {
  constexpr float kRowY[] = {46, 8};
  constexpr float kColumnX[] = {38, 108, 202};
  for (int r = 0; r < 2; ++r) {
    engine::Sprite* row = engine::Sprite::createWithSpriteFrameName("arena_rewardSpr.png");
    // A missing row picture drops the whole row: its title and its three values stay null.
    if (!row) continue;
    row->setAnchorPoint(Vec2(0, 0));
    row->setOpacity(180);
    addAt(lobbyPanel, row, Vec2(-164, kRowY[r]), 2);
    // Text 10140 for row 0 and 10141 for row 1; 10142 is already the league name.
    rewardRowTitles[r] = makeLabel(text(10140 + r), kTextFont, 12, kYellow, Shadow::Hard);
    if (rewardRowTitles[r]) {
      rewardRowTitles[r]->setAnchorPoint(Vec2(0, 0));
      addAt(row, rewardRowTitles[r], Vec2(7, 16), 2);
    }
    for (int c = 0; c < 3; ++c) {
      // Wins are blue and the loss column orange: row 0 shows +4 at x 38, +10 at 108 and an orange
      // -1 at 202, measured from the row's left edge.
      engine::Label* value =
          makeLabel(kPlaceholderRewards[r][c], kNumberFont, 16, c == 2 ? kOrange : kSkyBlue, Shadow::Hard);
      rewardLabels[r][c] = value;
      if (!value) continue;
      value->setAnchorPoint(Vec2(0, 0));
      addAt(row, value, Vec2(kColumnX[c], 0), 2);
    }
  }
}

void ArenaScene::buildRankedButton(engine::Menu* menu) {
  rankedButton = frameButton("btn_normal_n.png", "btn_normal_s.png", "btn_normal_n.png",
                             [this](engine::Ref* sender) { enterArenaCallback(sender); });
  if (!rankedButton) return;
  rankedButton->setPosition(206, 42);
  // No ranked battle can be started while the cost shown is a placeholder; updateLeagueRewardInfo
  // enables the button. The normal frame is also the disabled one, so the button does not look
  // different meanwhile.
  rankedButton->setEnabled(false);
  const engine::Size size = rankedButton->getContentSize();
  addAt(rankedButton, engine::Sprite::createWithSpriteFrameName("add_orbs.png"),
        Vec2(size.width / 2, size.height / 2), 2);
  entryCostLabel = makeLabel("-" + DataManager::convertNumber(entryCost), kTextFont, 26, kOrange, Shadow::Soft);
  if (entryCostLabel) {
    // Anchored at its right end, so a cost with more digits grows to the left and the right edge
    // stays at 170.
    entryCostLabel->setAnchorPoint(Vec2(1, 0));
    addAt(rankedButton, entryCostLabel, Vec2(170, 28), 1);
  }
  rankedCaption = makeLabel(text(12005), kTextFont, 14, Color3B::WHITE, Shadow::Soft);
  if (rankedCaption) {
    rankedCaption->setAnchorPoint(Vec2(0.5f, 0));
    addAt(rankedButton, rankedCaption, Vec2(size.width / 2, 8), 1);
  }
  menu->addChild(rankedButton);
}

void ArenaScene::buildLobbyButtons(engine::Menu* menu) {
  const engine::MenuItem::Callback callbacks[] = {
      [this](engine::Ref* sender) { battleHistoryCallback(sender); },
      [this](engine::Ref* sender) { viewCommentCallback(sender); },
      [this](engine::Ref* sender) { writeGreetingCallback(sender); },
  };
  // Addresses of the members, so that the loop can fill each one by index.
  engine::Label** captions[] = {&historyCaption, &commentsCaption, &greetingCaption};
  for (int i = 0; i < 3; ++i) {
    engine::MenuItemSprite* button = frameButton("btn_unitTap_n.png", "btn_unitTap_s.png", "btn_unitTap_s.png",
                                                 callbacks[i]);
    if (!button) continue;
    button->setPosition(kLobbyButtonX[i], 230);
    const engine::Size size = button->getContentSize();
    *captions[i] = makeLabel(text(kLobbyButtonTexts[i]), kTextFont, 16, Color3B::WHITE, Shadow::Hard);
    addAt(button, *captions[i], Vec2(size.width / 2, size.height / 2 + 5), 3);
    // Only history and comments have a badge; 0 and 1 are the indexes updateAlarmIcon takes.
    if (i < 2) {
      badges[i] = engine::Sprite::createWithSpriteFrameName("alarmIcon.png");
      if (badges[i]) {
        badges[i]->setVisible(false);
        addAt(button, badges[i], Vec2(12, 58), 13);
        badgeLabels[i] = makeLabel("0", kTextFont, 18, Color3B::WHITE, Shadow::Soft);
        // The number is a child of the badge, so hiding the badge hides it too.
        addAt(badges[i], badgeLabels[i], Vec2(15, 20), 13);
      }
    }
    lobbyButtons[i] = button;
    menu->addChild(button);
  }
}

void ArenaScene::buildLists() {
  const engine::Size design = dataManager->designSize;
  rankerList = engine::create<RankerListLayer>();
  if (rankerList) {
    rankerList->lobby = this;
    // The ranking list belongs to the first page and starts in view; the other three lists and
    // both titles start parked.
    addAt(this, rankerList, Vec2(0, 0), 10);
  }
  historyTitle = makeLabel(text(10147), kTextFont, 14, kSkyBlue, Shadow::Hard, engine::Size(600, 60),
                           engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
  commentTitle = makeLabel(text(10195), kTextFont, 14, kSkyBlue, Shadow::Hard, engine::Size(600, 60),
                           engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
  for (engine::Label* title : {historyTitle, commentTitle}) {
    if (!title) continue;
    title->setAnchorPoint(Vec2(0.5f, 1));
    addAt(this, title, Vec2(kParkedX, design.height - 90), 20);
  }
  historyList = engine::create<HistoryListLayer>();
  commentList = engine::create<CommentListLayer>();
  userDetailsList = engine::create<UserDetailsLayer>();
  // The three pointers have different types, so a bare braced list would not compile here; naming
  // the element type converts each to the common base.
  for (ArenaListLayer* list : std::initializer_list<ArenaListLayer*>{historyList, commentList, userDetailsList}) {
    if (!list) continue;
    list->lobby = this;
    addAt(this, list, Vec2(kParkedX, 0), 10);
  }
}

// The bar is disabled so that a tap on a record does not act like a tap on a ranking row. May
// return null, which addAt ignores.
RankerInfoLayer* ArenaScene::recordPanel() {
  RankerInfoLayer* panel = engine::create<RankerInfoLayer>();
  if (panel && panel->infoBarButton) panel->infoBarButton->setEnabled(false);
  return panel;
}

void ArenaScene::blankCallback(engine::Ref*) {}

void ArenaScene::playClick() const {
  if (dataManager && dataManager->seOn) engine::Audio::instance().playEffect(kClickSound);
}

// Asks the singleton instead of the member, so it does not depend on init having set dataManager.
std::string ArenaScene::text(int id) const { return DataManager::getInstance()->getLocalStringData(id); }

// Channel 4 joins texts 10125 and 10155. A channel 5 would reach 10156, which is the first
// opponent button's caption.
std::string ArenaScene::channelCaption(int channel) const { return text(10121 + channel) + text(10151 + channel); }
