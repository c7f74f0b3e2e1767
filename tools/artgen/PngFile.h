#pragma once
#include <SDL.h>

#include <string>

namespace artgen {

// Saves an SDL_PIXELFORMAT_RGBA32 surface as an 8-bit RGBA PNG. Written through libpng with one
// fixed filter and fast compression: a few times quicker than SDL_image's adaptive filtering on sheets
// of flat colour, and with no time stamp, so the same pixels always give the same bytes.
// Returns false with a message in `error` on failure.
bool writePng(const std::string& path, SDL_Surface* surface, std::string* error);

}  // namespace artgen
