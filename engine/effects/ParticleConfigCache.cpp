/*
 * Keeps parsed emitter configs in a single instance made on first use, keyed by the name exactly
 * as asked for.
 */
#include "engine/effects/ParticleConfigCache.h"

#include "engine/io/Files.h"

namespace engine {

namespace {
ParticleConfigCache* instance = nullptr;
}

ParticleConfigCache* ParticleConfigCache::getInstance() {
  if (!instance) instance = new ParticleConfigCache();
  return instance;
}

void ParticleConfigCache::destroyInstance() {
  delete instance;
  instance = nullptr;
}

std::shared_ptr<const ParticleConfig> ParticleConfigCache::share(const std::string& plistFile) {
  // Checked before the lookup, because after a change of search paths the same name may lead to
  // another file.
  const uint64_t version = Files::instance().getSearchPathsVersion();
  if (version != searchPathsVersion_) {
    configs_.clear();
    searchPathsVersion_ = version;
  }
  if (auto it = configs_.find(plistFile); it != configs_.end()) return it->second;
  std::optional<ParticleConfig> config = loadParticleConfig(plistFile);
  if (!config) return nullptr;
  auto shared = std::make_shared<const ParticleConfig>(std::move(*config));
  configs_.emplace(plistFile, shared);
  // The map and the caller hold the same block, so clearing the map does not free it under them.
  return shared;
}

}  // namespace engine
