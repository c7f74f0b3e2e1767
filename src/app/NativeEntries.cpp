/*
 * Passes the host's calls on to the player data and the director.
 */
#include "app/NativeEntries.h"

#include "engine/director/Director.h"
#include "model/player/UserData.h"

void signInResult(bool) {}

void adReward() { UserData::adRewardProcess(); }

void adReady(bool) {}

void gameEndProcess() { engine::Director::getInstance()->end(); }
