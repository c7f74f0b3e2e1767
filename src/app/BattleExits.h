#pragma once
// The battle's exits for the running game: the board fades to a new loading scene, and its game-
// server requests go out through the shared HTTP client. Installed once at launch.
#include "battle/BattleExitServices.h"

class BattleExits : public BattleExitServices {
 public:
  engine::Scene* createLoadingScene() override;
  // The reply is dropped: the game server's reply handler comes with the arena client.
  void httpPost(const std::string& address, const std::string& path, const std::string& body,
                const std::string& tag) override;
  std::string urlEncode(const std::string& text) override;

  // The process's instance, installed with BattleExitServices::install.
  static BattleExits& instance();
};
