#pragma once
#include <SDL.h>

#include "artgen/Plan.h"

// Pictures of equipment, each filling r and seen from the front: the variant (an item's picture
// number) picks the piece's form and shifts its colour, so that neighbouring icons of one kind differ.
namespace artgen::items {

// Helmets: a round cap with a nose guard, horns, a crest, a closed visor.
void helmet(SDL_Renderer* renderer, SDL_FRect r, Rgba color, int variant);
// Body armour: a breastplate, a robe, a studded jerkin.
void armour(SDL_Renderer* renderer, SDL_FRect r, Rgba color, int variant);
// A weapon lying corner to corner: sword, bow, staff, gun, dagger, axe or spear.
void weapon(SDL_Renderer* renderer, SDL_FRect r, Rgba color, int variant);
// Accessories: a ring, an amulet on its chain, a bracelet.
void trinket(SDL_Renderer* renderer, SDL_FRect r, Rgba color, int variant);
// A tied pouch, for an item without a picture of its own.
void bag(SDL_Renderer* renderer, SDL_FRect r, Rgba color);
// A padlock.
void padlock(SDL_Renderer* renderer, SDL_FRect r, Rgba color);

}  // namespace artgen::items
