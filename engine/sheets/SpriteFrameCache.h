#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/sheets/SpriteFrame.h"

namespace engine {

struct SheetDescription;

// Sprite frames by name, filled from sheet plists and by hand.
class SpriteFrameCache {
 public:
  static SpriteFrameCache* getInstance();
  // Drops every frame and sheet (tests start each case with an empty cache).
  static void destroyInstance();

  // Registers the frames of a sheet plist found through the asset search paths. A sheet already
  // loaded is not read again. The texture is the image the metadata names, relative to the plist,
  // else the plist's name with ".png"; a sheet of several pages names each page's image, and its
  // frames their page. When no image exists the frames register without one. A name already
  // registered keeps its frame.
  // A missing or malformed plist registers nothing and says so once on stderr.
  void addSpriteFramesWithFile(const std::string& plist);
  // Registers a frame under a name (replacing a frame of that name); a null frame does nothing.
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  // The frame of that name or alias, or null.
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;
  // Forgets the frames that nothing but this cache holds. A sheet that lost a frame is forgotten
  // too, so that loading it again registers its frames anew.
  void removeUnusedSpriteFrames();
  bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

  // Lists of this cache's frames that callers build from many names (a unit's animations), kept
  // under a key that stands for one list of names, so that the next build of that list looks
  // nothing up. They go whenever a sheet registers, a frame is set by hand or unused frames are
  // dropped: a list never holds a frame this cache let go of, nor lacks one that came since.
  const RefVector<SpriteFrame>* getFrameList(const std::string& key) const;
  void addFrameList(const std::string& key, const RefVector<SpriteFrame>& frames);

 private:
  // `pages` holds the image of each page the frames name (one for a sheet of one image).
  void registerSheet(const std::string& sheetPath, const SheetDescription& sheet, const std::vector<Texture2D*>& pages);

  std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
  std::unordered_map<std::string, std::string> aliases_;     // alias -> frame name
  std::unordered_map<std::string, std::string> frameSheet_;  // frame name -> sheet path
  std::unordered_set<std::string> loadedSheets_;             // full paths of loaded plists
  std::unordered_map<std::string, RefVector<SpriteFrame>> frameLists_;
};

}  // namespace engine
