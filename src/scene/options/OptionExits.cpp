// The option panel's ways out: back to the title behind a question, the support mail and the two
// store pages. The addresses are fixed configuration; nothing the player or a server supplies ever
// reaches the mail composer or the address opener.
#include "engine/menus/MenuItem.h"
#include "engine/platform/Device.h"
#include "model/data/TextIds.h"
#include "model/host/HostConfig.h"
#include "model/host/NativeUtils.h"
#include "popups/PopupLayer.h"
#include "scene/BattleScene.h"
#include "scene/furniture/ScreenParts.h"
#include "scene/options/OptionLayer.h"

namespace {

void disable(engine::Ref* sender) {
  if (auto* pressed = dynamic_cast<engine::MenuItem*>(sender)) pressed->setEnabled(false);
}
}  // namespace

void OptionLayer::toTitleCallback(engine::Ref*) {
  playClick();
  removePop();
  optionDialog.open(this, PopupLayer::showPopLayer(screen::text(text_id::kTitleQuestion), screen::text(text_id::kCancel),
                                                   screen::text(text_id::kOk),
                                                   [this](engine::Ref* s) { pop_cancelCallback(s); },
                                                   [this](engine::Ref* s) { pop_goToTitleCallback(s); }, true, true));
  if (PopupLayer* dialog = optionDialog.get()) dialog->setPosition(0, 0);
}

void OptionLayer::pop_goToTitleCallback(engine::Ref* sender) {
  disable(sender);
  removePop();
  // The screen saves the battle and the player state, forgets itself, sets a normal stage for the
  // next start and fades to the title (with the click).
  if (ownerScene) ownerScene->pop_goToTitleCallback(nullptr);
}

void OptionLayer::pop_cancelCallback(engine::Ref* sender) {
  disable(sender);
  playClick();
  removePop();
}

void OptionLayer::removePop() { optionDialog.close(); }

void OptionLayer::mailCallback(engine::Ref*) {
  playClick();
  NativeUtils::sendEmail(host::config::SUPPORT_MAIL);
}

void OptionLayer::reviewCallback(engine::Ref*) {
  playClick();
  engine::Device::openURL(host::config::STORE_PAGE_URL);
}

void OptionLayer::moreCallback(engine::Ref*) {
  playClick();
  engine::Device::openURL(host::config::STORE_SEARCH_URL);
}
