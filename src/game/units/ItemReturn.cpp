/*
 * Appends a record of the returned item to the stored inventory, without checking capacity.
 */
#include "game/units/ItemReturn.h"

#include "model/player/UserData.h"

namespace game {

void StoreItemReturn::returnItem(const Item& item) { user_.itemList.push_back(UserData::getItemDataInfo(&item)); }

}  // namespace game
