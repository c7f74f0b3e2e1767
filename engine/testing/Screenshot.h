#pragma once
// Pictures of the running scene for tests: drawn offscreen, with no display, and compared with
// golden images within a tolerance.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Geometry.h"
#include "engine/sdl/Image.h"
#include "engine/sdl/OffscreenCanvas.h"

namespace engine {
class Node;
}

namespace engine::testing {

// The director draws through a new view of `window` pixels, named as a window would be, that shows
// the whole of a `design`-sized design.
void useView(const std::string& name, Size window, Size design);
// Hides every particle system in the tree: their sparkle differs from run to run.
void hideParticles(Node* root);

// The running scene drawn once at the view's frame size (View's default without a view). The
// software renderer is the same on every machine; OpenGL (Mesa through EGL) has the custom blends.
Image renderScreen(OffscreenCanvas::Kind kind = OffscreenCanvas::Kind::Software, SdlRenderer::Options options = {});

struct ImageDifference {
  bool sameSize = false;
  int differingPixels = 0;    // pixels with a channel further off than the tolerance
  int largestDifference = 0;  // over all channels
};
ImageDifference compareImages(const Image& a, const Image& b, int channelTolerance);

// The image against the golden PNG at path: at most maxDifferingPixels pixels may have a channel
// more than channelTolerance off. With KESTOR_UPDATE_GOLDEN=1 in the environment the golden is
// written instead, and the result is a failure that names it (Golden.h). On a mismatch the image is saved beside the test's temporary files and named.
::testing::AssertionResult matchesGolden(const Image& image, const std::string& path, int channelTolerance = 8,
                                         int maxDifferingPixels = 16);

}  // namespace engine::testing
