#include "app/NativeEntries.h"

#include "engine/director/Director.h"

void gameEndProcess() { engine::Director::getInstance()->end(); }
