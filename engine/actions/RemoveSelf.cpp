/*
 * A single update detaches the target from its parent, with cleanup.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace engine {

void RemoveSelf::update(float) { target_->removeFromParentAndCleanup(true); }

}  // namespace engine
