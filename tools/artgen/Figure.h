#pragma once
#include <SDL.h>

#include "artgen/Plan.h"

namespace artgen {

// A small standing figure in `box`, feet at its bottom centre, in the look's fill colour. It faces the
// direction block of its pose number (down, down-left, left, up-left, up) and takes the state's
// posture at the pose's frame within the block (walking legs, a swinging arm, a fall, a charge ring...).
void drawFigure(SDL_Renderer* renderer, SDL_FRect box, const Look& look);

// A face picture: a backdrop in a dark shade of the unit's colour (its outline round it when the look
// has one) and the unit's figure facing out, drawn large enough that its upper part fills `box`.
void drawPortrait(SDL_Renderer* renderer, SDL_FRect box, const Look& look);

}  // namespace artgen
