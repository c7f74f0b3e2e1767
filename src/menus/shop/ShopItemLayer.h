#pragma once
// One offer box of the shop tab: the free, crystal or premium reward box (which open the box
// dialog, where the box is paid when opened) or one of three orbs-to-gold exchanges (settled here).
// While the shop tab is shown the main screen greys out every offer the player cannot pay; the
// free-box offer carries a badge with the free box count and, in its price line, the day countdown.
#include "engine/scene/Layer.h"

class TabListScreen;
class DataManager;
class UserData;

namespace engine {
class Label;
class MenuItemSprite;
class Ref;
class Sprite;
}  // namespace engine

class ShopItemLayer : public engine::Layer {
 public:
  // What pays an offer.
  static constexpr int kPaidWithFreeBoxes = 8;
  static constexpr int kPaidWithCrystals = 2;
  static constexpr int kPaidWithOrbs = 1;
  static constexpr double kUnbuilt = -99;
  static constexpr const char* kPictureSheet = "ui/talvineTicket.plist";

  ~ShopItemLayer() override;
  using engine::Layer::init;
  bool init() override;

  // Builds offer `index` (0, 1, 2 the boxes; 9, 10, 11 the exchanges); nothing for any other index.
  void addShopBox(int index);
  // The offer's texts again in the current language; the free box's price line is left empty until
  // the next countdown.
  void changeLocalString();
  // The badge with a count (hidden, and 0 stored, for a count of 0 or less); a positive count rings.
  void updateAlarmIcon(int count);
  // Enables or greys the offer by what the player can pay.
  void updateCostCheck();
  // Boxes open the box dialog; an exchange pays its orbs for its gold when the orbs still suffice.
  void buyItemCallback(engine::Ref* sender);
  // The free box's price line: the time left until the day change.
  void setCountdown(const std::string& text);

  // The gold an exchange gives; 0 for the boxes.
  static double exchangeGold(int index);

  int offerIndex = 0;
  int badgeCount = 0;
  bool isCostChecked = false;
  int costKind = 0;
  double cost = kUnbuilt;
  TabListScreen* ownerScene = nullptr;

  engine::Sprite* frame = nullptr;
  engine::Sprite* picture = nullptr;
  engine::Sprite* costIcon = nullptr;
  engine::Sprite* badge = nullptr;
  engine::Label* titleLabel = nullptr;
  engine::Label* descriptionLabel = nullptr;
  engine::Label* priceLabel = nullptr;
  engine::Label* captionLabel = nullptr;
  engine::Label* badgeLabel = nullptr;
  engine::MenuItemSprite* buyButton = nullptr;

 private:
  void writeTexts();

  DataManager* dataManager = nullptr;
  UserData* userData = nullptr;
};
