#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/effects/ParticleConfig.h"

namespace engine {

// Parsed emitter files by the name they were asked for, so that an effect made many times a second
// reads and parses its file once. Only what was read holds an entry (a file that is missing or
// malformed is tried again next time), the configs name their images but hold no texture, and a
// change of the asset search paths forgets everything.
class ParticleConfigCache {
 public:
  static ParticleConfigCache* getInstance();
  // Drops every parsed file (tests start each case with an empty cache).
  static void destroyInstance();

  // The file's config, read through loadParticleConfig on first use; null when that reads nothing.
  // The pointer lasts until the next call.
  const ParticleConfig* get(const std::string& plistFile) { return share(plistFile).get(); }
  // The same block, held: it outlives the cache's entry (systems made from it keep it).
  std::shared_ptr<const ParticleConfig> share(const std::string& plistFile);
  // Forgets every parsed file; the next system made reads its file again.
  void removeAll() { configs_.clear(); }
  size_t size() const { return configs_.size(); }

 private:
  std::unordered_map<std::string, std::shared_ptr<const ParticleConfig>> configs_;
  uint64_t searchPathsVersion_ = 0;
};

}  // namespace engine
