#pragma once
// What the player holds when the bot stops: currencies, the fielded units and the class cards left,
// to see why a stage walls the bot off.
#include <string>

class UserData;

namespace bot {

std::string formatRoster(const UserData& user);

}  // namespace bot
