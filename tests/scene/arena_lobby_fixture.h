#pragma once
// The main screen in the arena lobby mode against the test game server on 127.0.0.1, through the
// real HTTP client: the server list, the login chain, the lists and the ranked battle all go over
// the wire and come back on the main loop.
#include <functional>
#include <string>

#include "ArenaPeer.h"
#include "arena/server/GameServerReplies.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "engine/testing/EditBoxHelpers.h"
#include "model/save/FileOperation.h"
#include "model/server/ServerConfig.h"
#include "popups/PopupLayer.h"
#include "scene_fixture.h"

namespace scene_test {

class ArenaLobbyTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    ASSERT_TRUE(peer.listening());
    // Real HTTP from here on; the new game's server-time question is dropped.
    http.uninstall();
    ServerConfig::reset();
    ASSERT_TRUE(ServerConfig::instance().setGameServer(peer.baseUrl()));
    ASSERT_TRUE(ServerConfig::instance().setTimeServer(peer.baseUrl()));
  }
  void TearDown() override {
    // A request the strict test server refused is a fault of the client.
    for (const std::string& refused : peer.refusals()) ADD_FAILURE() << "the test game server refused " << refused;
    SceneTest::TearDown();
    ServerConfig::reset();
  }

  // Counts replies from now on.
  void mark() { base_ = gameserver::repliesDelivered(); }
  // Runs frames until `count` replies have come since the mark (or a generous bound passes, which
  // fails the test): the replies come from the server's threads, so no fixed frame count fits.
  void deliverTo(uint64_t count) {
    framesUntil([&] { return gameserver::repliesDelivered() >= base_ + count; },
                "reply " + std::to_string(count) + " never came");
  }
  // Runs frames until the condition holds (or the bound passes, which fails the test).
  void waitFor(const std::function<bool()>& condition, const char* what) {
    framesUntil(condition, std::string(what) + " never happened");
  }
  uint64_t delivered() const { return gameserver::repliesDelivered() - base_; }

  // The lobby mode built the player's way; the count of replies starts before its server list.
  BattleScene* openLobby() {
    mark();
    return openMainScreen(BattleScene::kModeArenaLobby);
  }

  // A generated player of the test server whose account (and league) the player state takes over.
  void becomeGeneratedPlayer(const std::string& nickname) {
    peer.withWorld([&](arena_peer::PeerWorld& w) {
      const arena_peer::PeerPlayer* p = w.byNickname(nickname);
      userData->arenaAccount = p ? p->account : std::string();
      userData->arenaLeague = p ? p->league : 0;
      return 0;
    });
    userData->arenaNickname = nickname;
    ASSERT_FALSE(userData->arenaAccount.empty());
  }

  // The buttons of a dialog's panel, in the order its menus hold them (cancel before confirm).
  static void collectButtons(engine::Node* node, std::vector<engine::MenuItem*>& out) {
    for (engine::Node* child : node->getChildren()) {
      if (dynamic_cast<engine::Menu*>(node)) {
        if (auto* item = dynamic_cast<engine::MenuItem*>(child)) out.push_back(item);
      }
      collectButtons(child, out);
    }
  }
  static engine::MenuItem* dialogButton(PopupLayer* dialog, size_t index) {
    if (!dialog || !dialog->panel) return nullptr;
    std::vector<engine::MenuItem*> buttons;
    collectButtons(dialog->panel, buttons);
    return index < buttons.size() ? buttons[index] : nullptr;
  }
  // Lets the dialog slide in, then taps its button through the dispatcher.
  void press(PopupLayer* dialog, size_t index) {
    tick(0.6f);
    engine::MenuItem* button = dialogButton(dialog, index);
    ASSERT_NE(button, nullptr);
    engine::testing::tap(button);
    frames(1);
  }
  std::string text(int id) const { return dataManager->getLocalStringData(id); }

  // Slot 1 as a fresh player state reads it back.
  static std::unique_ptr<UserData> savedState() {
    auto state = std::make_unique<UserData>();
    if (!state->loadGame()) return nullptr;
    return state;
  }

  arena_peer::ArenaPeer peer{0, 1000};

 private:
  uint64_t base_ = 0;
};

}  // namespace scene_test
