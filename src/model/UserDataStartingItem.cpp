// The starting items of a new game, built by item generation.
#include "model/UserData.h"

// Item generation builds the item here: Item::initWithGenIndex(genIndex, grade) draws its stats from
// the shared random engine, and getItemDataInfo gives its stored form; the node is then let go.
// Until it exists a new game starts with no items, and no draw is made for them.
std::optional<ItemDataInfo> UserData::makeStartingItem(int /*genIndex*/, int /*grade*/) { return std::nullopt; }
