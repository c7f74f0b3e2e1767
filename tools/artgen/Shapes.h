#pragma once
#include <SDL.h>

#include <vector>

#include "artgen/Plan.h"

// Filled primitives on an SDL renderer, made of triangles so that SDL does the rasterising.
namespace artgen::shapes {

// A convex polygon, as a fan from its first point. Blends by the colour's alpha, or with `replace`
// writes the colour as it is (a see-through fill inside an outline stays see-through).
void polygon(SDL_Renderer* renderer, const std::vector<SDL_FPoint>& points, Rgba color, bool replace = false);
void rect(SDL_Renderer* renderer, SDL_FRect r, Rgba color, bool replace = false);
void ellipse(SDL_Renderer* renderer, SDL_FPoint centre, float rx, float ry, Rgba color, bool replace = false);
void roundRect(SDL_Renderer* renderer, SDL_FRect r, float radius, Rgba color, bool replace = false);
// A straight stroke of the given width with square ends.
void line(SDL_Renderer* renderer, SDL_FPoint from, SDL_FPoint to, float width, Rgba color);

// The shape of a look inside r: rect, roundRect or circle (the inscribed ellipse), a picture of a
// thing, or an item of equipment in the form `variant` picks; None and the figures draw nothing.
void shape(SDL_Renderer* renderer, Shape kind, SDL_FRect r, Rgba color, bool replace = false, int variant = 0);

SDL_FRect inset(SDL_FRect r, float by);

// Pictures of things, each filling r: a coin with its rim, a cut gem, a glassy orb, a tower with
// battlements and a gate, an airship (balloon, gondola, fins).
void coin(SDL_Renderer* renderer, SDL_FRect r, Rgba color);
void gem(SDL_Renderer* renderer, SDL_FRect r, Rgba color);
void orb(SDL_Renderer* renderer, SDL_FRect r, Rgba color);
void tower(SDL_Renderer* renderer, SDL_FRect r, Rgba color);
void airship(SDL_Renderer* renderer, SDL_FRect r, Rgba color);

// A surface over r, the same for the same seed: ground speckles, stone courses or leaves.
void texture(SDL_Renderer* renderer, SDL_FRect r, Texture kind, Rgba base, int seed);

// The colour moved towards white (t > 0) or black (t < 0), alpha kept.
Rgba tint(Rgba c, float t);

}  // namespace artgen::shapes
