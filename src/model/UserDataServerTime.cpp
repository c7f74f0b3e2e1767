// The server-time client's request. The client itself (its reply handler, the day change) is built
// with its own Part; until it is, this sends nothing and no reply ever arrives, which the game
// treats as a server that does not answer.
#include "model/UserData.h"

void UserData::HttpSend(const char* /*name*/, const std::vector<std::string>& /*values*/, int /*tag*/) {}
