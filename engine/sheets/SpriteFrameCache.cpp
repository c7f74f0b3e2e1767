/*
 * Loads sprite sheets and hands out shared SpriteFrame objects by name or alias. A load resolves
 * the plist to its asset key, parses it, finds its images and registers its frames; a sheet whose
 * key is in loadedSheets_ is not read again. frameSheet_ records which sheet registered a frame,
 * so removing an unused frame also marks that sheet as not loaded, and a later load can bring the
 * frame back. Saved frame lists are cleared whenever frames are registered or unused ones are
 * removed.
 */
#include "engine/sheets/SpriteFrameCache.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/sheets/MissingAssets.h"
#include "engine/io/Files.h"
#include "engine/sheets/AssetKey.h"
#include "engine/sheets/Plist.h"
#include "engine/sheets/SheetFormat.h"
#include "engine/sheets/TextureCache.h"

namespace engine {

namespace {

SpriteFrameCache* instance = nullptr;

// The sheet's image: the first metadata name that exists beside the plist, else the plist's own
// name with ".png". Null when none exists (headless runs need no art).
Texture2D* sheetTexture(const std::string& sheetPath, const std::vector<std::string>& metadataNames) {
  const std::filesystem::path plist(sheetPath);
  std::vector<std::string> candidates;
  for (const std::string& name : metadataNames) candidates.push_back((plist.parent_path() / name).string());
  candidates.push_back(std::filesystem::path(plist).replace_extension(".png").string());
  for (const std::string& candidate : candidates) {
    // The first file that exists decides, even if loading it gives null. For "ui/a.plist" with the
    // metadata name "b.png", "ui/b.png" is tried before "ui/a.png".
    if (Files::instance().isFileExist(candidate)) return TextureCache::getInstance()->addImage(candidate);
  }
  warnOnce("no image for sheet \"" + sheetPath + "\"; its frames have no texture");
  return nullptr;
}

// The images of a sheet's frames by page: the sheet's own image, or each page beside the plist
// (null where a page is missing).
std::vector<Texture2D*> sheetPages(const std::string& sheetPath, const SheetDescription& sheet) {
  // One entry is returned even when the image is missing, so page 0 is a valid index.
  if (sheet.pages.empty()) return {sheetTexture(sheetPath, sheet.textureNames)};
  const std::filesystem::path plist(sheetPath);
  std::vector<Texture2D*> pages;
  for (const std::string& name : sheet.pages) {
    const std::string file = (plist.parent_path() / name).string();
    Texture2D* page = Files::instance().isFileExist(file) ? TextureCache::getInstance()->addPage(file, sheetPath) : nullptr;
    if (!page) warnOnce("no image \"" + name + "\" for sheet \"" + sheetPath + "\"; its frames there have no texture");
    // A missing page is added as null to keep positions in step with the page indexes of the
    // frames.
    pages.push_back(page);
  }
  return pages;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
  if (!instance) instance = new SpriteFrameCache();
  return instance;
}

// Pointers from earlier getInstance calls dangle after this; the next call makes a new, empty
// cache.
void SpriteFrameCache::destroyInstance() {
  delete instance;
  instance = nullptr;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
  const std::string& path = assetKey(plist);
  return !path.empty() && loadedSheets_.count(path) > 0;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
  // This refers to the key cache's own string, so the search paths must not change and the keys
  // must not be forgotten while the load runs.
  const std::string& path = assetKey(plist);
  if (path.empty()) {
    noteMissingAsset("sprite sheet \"" + plist + "\"");
    return;
  }
  if (loadedSheets_.count(path)) return;
  const auto root = parsePlist(Files::instance().getStringFromFile(path));
  const auto sheet = root ? readSheet(*root) : std::nullopt;
  if (!sheet) {
    warnOnce("sprite sheet \"" + plist + "\" is malformed; no frames loaded");
    // The sheet is not marked as loaded, so a later call reads the file again.
    return;
  }
  registerSheet(path, *sheet, sheetPages(path, *sheet));
}

// pages needs an entry for each page index in the sheet; an entry may be null, which gives frames
// with a size but no texture.
void SpriteFrameCache::registerSheet(const std::string& sheetPath, const SheetDescription& sheet,
                                     const std::vector<Texture2D*>& pages) {
  frameLists_.clear();
  for (const FrameDescription& d : sheet.frames) {
    // A frame already registered (in use since an earlier load, or from another sheet) stays, so
    // sprites showing it keep the same object.
    if (!frames_.count(d.name)) {
      SpriteFrame* frame = SpriteFrame::create(pages[d.page], d.rect, d.rotated, d.offset, d.originalSize);
      frame->setName(d.name);
      frames_.emplace(d.name, frame);
      // Set only for a frame made here, so one that was already registered stays tied to its
      // earlier source.
      frameSheet_[d.name] = sheetPath;
    }
    // An alias stores the frame's name, not the frame, so it follows whatever is registered under
    // that name. If two frames claim one alias, the later one gets it.
    for (const std::string& alias : d.aliases) aliases_[alias] = d.name;
  }
  loadedSheets_.insert(sheetPath);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (!frame) {
    warn("addSpriteFrame: null frame for \"" + name + "\"");
    return;
  }
  // A frame that already has a name keeps it, even when it is registered under a second one.
  if (frame->getName().empty()) frame->setName(name);
  frameLists_.clear();
  frames_[name] = frame;
  // A frame added directly belongs to no sheet, so removing it later must not mark a sheet as not
  // loaded.
  frameSheet_.erase(name);
}

// Frame names win over aliases, and an alias is followed one step only. The pointer is borrowed: a
// caller that keeps it needs its own reference, or removeUnusedSpriteFrames may free the frame.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = frames_.find(name);
  if (it == frames_.end()) {
    const auto alias = aliases_.find(name);
    if (alias == aliases_.end()) return nullptr;
    it = frames_.find(alias->second);
    if (it == frames_.end()) return nullptr;
  }
  return it->second.get();
}

// The pointer leads into the cache and is valid only until the lists are cleared, which the next
// registration does.
const RefVector<SpriteFrame>* SpriteFrameCache::getFrameList(const std::string& key) const {
  const auto it = frameLists_.find(key);
  return it == frameLists_.end() ? nullptr : &it->second;
}

void SpriteFrameCache::addFrameList(const std::string& key, const RefVector<SpriteFrame>& frames) {
  frameLists_[key] = frames;
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
  // First, so that the lists' references do not keep frames in use.
  frameLists_.clear();
  for (auto it = frames_.begin(); it != frames_.end();) {
    // A count of 1 is the cache's own reference, so nobody else holds the frame.
    if (it->second->getReferenceCount() > 1) {
      ++it;
      continue;
    }
    // If a sheet has frames a and b and only a is in use, b goes and the sheet counts as not
    // loaded; loading it again makes b anew and keeps a. The sheet's path is used before the entry
    // that holds it is erased.
    if (const auto sheet = frameSheet_.find(it->first); sheet != frameSheet_.end()) {
      loadedSheets_.erase(sheet->second);
      frameSheet_.erase(sheet);
    }
    it = frames_.erase(it);
  }
  // This runs after the frames are removed, so aliases of the frames just dropped go as well.
  for (auto it = aliases_.begin(); it != aliases_.end();) {
    it = frames_.count(it->second) ? std::next(it) : aliases_.erase(it);
  }
}

}  // namespace engine
