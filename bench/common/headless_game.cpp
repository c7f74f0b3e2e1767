/*
 * Gives a benchmark a clean process-wide game state for as long as the object lives, resetting the
 * singletons on the way in and out and lending them a temporary data directory, fixed search paths
 * and a test transport.
 */
#include "headless_game.h"

#include <filesystem>
#include <memory>

#include "engine/audio/HeadlessAudio.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/sheets/TextureCache.h"
#include "engine/util/Clock.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"

namespace bench {

HeadlessGame::HeadlessGame(const std::string& dataFrom) {
  using namespace engine;
  // The copy comes before the settings are loaded, so a stored save's settings are the ones read.
  // A folder that does not exist throws here, before any singleton is touched.
  if (!dataFrom.empty()) {
    std::filesystem::copy(dataFrom, data_.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }
  Director::destroyInstance();
  SpriteFrameCache::destroyInstance();
  TextureCache::destroyInstance();
  Files::instance().setWritablePath(data_.path());
  savedPaths_ = Files::instance().getSearchPaths();
  Files::instance().setSearchPaths({KESTOR_SOURCE_DIR "/assets", KESTOR_GENERATED_ASSETS});
  Settings::instance().load(data_.path());
  Clock::setFixedTime(1772452800);
  // Silent audio that keeps no record, as a headless run has: a benchmark reads none of it.
  Audio::setInstance(std::make_unique<HeadlessAudio>());
  http_.install();
  UserData::releaseInstance();
  DataManager::destroyInstance();
}

// The data directory is a member, so it still exists while the singletons are torn down here.
HeadlessGame::~HeadlessGame() {
  using namespace engine;
  Director::destroyInstance();
  UserData::releaseInstance();
  DataManager::destroyInstance();
  SpriteFrameCache::destroyInstance();
  TextureCache::destroyInstance();
  http_.uninstall();
  Files::instance().setSearchPaths(savedPaths_);
}

// Call this after constructing a HeadlessGame, whose constructor destroys the director and data
// manager and would discard the sizes set here.
void HeadlessGame::useDesign(int width, int height) {
  using namespace engine;
  Director* director = Director::getInstance();
  director->setView(View::create("bench", Size(width, height)));
  director->getView()->setDesignResolutionSize(width, height, ResolutionPolicy::SHOW_ALL);
  DataManager::getInstance()->designSize = Size(width, height);
}

}  // namespace bench
