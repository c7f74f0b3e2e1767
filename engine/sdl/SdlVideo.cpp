/*
 * Takes one hold on SDL's video subsystem, gives it back on destruction, and reports which driver
 * runs it.
 */
#include "engine/sdl/SdlVideo.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace engine {

std::unique_ptr<SdlVideo> SdlVideo::start(const char* driver, std::string& error) {
  // SDL has no driver name before video is up, so SDL_WasInit must be tested ahead of strcmp.
  if (driver && SDL_WasInit(SDL_INIT_VIDEO) && std::strcmp(SDL_GetCurrentVideoDriver(), driver) != 0) {
    error = std::string("video already runs on ") + SDL_GetCurrentVideoDriver();
    return nullptr;
  }
  // Asked for by name, over SDL_VIDEODRIVER from the environment, and only for this start.
  if (driver) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
  const int rc = SDL_InitSubSystem(SDL_INIT_VIDEO);
  // Done before rc is looked at, so a failed start drops the override too.
  if (driver) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (rc != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  return std::unique_ptr<SdlVideo>(new SdlVideo());
}

SdlVideo::~SdlVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

std::string SdlVideo::driver() const {
  const char* name = SDL_GetCurrentVideoDriver();
  return name ? name : "";
}

bool SdlVideo::showsWindows() const {
  const std::string name = driver();
  return name != "offscreen" && name != "dummy" && !name.empty();
}

}  // namespace engine
