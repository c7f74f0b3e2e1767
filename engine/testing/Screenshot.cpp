/*
 * Draws the director's running scene into an offscreen canvas and compares the pixels with a
 * stored PNG. useView sets the view whose frame size renderScreen takes for its canvas, so it has
 * to come first where a test needs a given size. matchesGolden rests its verdict on compareImages,
 * unless goldens are being updated, when it writes the image instead.
 */
#include "engine/testing/Screenshot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/testing/Golden.h"

namespace engine::testing {

void useView(const std::string& name, Size window, Size design) {
  View* view = View::create(name, window);
  view->setDesignResolutionSize(design.width, design.height, ResolutionPolicy::SHOW_ALL);
  Director::getInstance()->setView(view);
}

// root must not be null. Systems added to the tree after the call are not hidden.
void hideParticles(Node* root) {
  if (auto* system = dynamic_cast<ParticleSystem*>(root)) system->setVisible(false);
  for (Node* child : root->getChildren()) hideParticles(child);
}

Image renderScreen(OffscreenCanvas::Kind kind, SdlRenderer::Options options) {
  Director* director = Director::getInstance();
  const View* view = director->getView();
  const Size size = view ? view->getFrameSize() : View::getDefaultFrameSize();
  // Rounded, not cut off: a width of 719.9999 gives 720 pixels, not 719.
  auto canvas = OffscreenCanvas::create(static_cast<int>(std::lround(size.width)),
                                        static_cast<int>(std::lround(size.height)), kind, options);
  // matchesGolden reports this empty image as nothing drawn.
  if (!canvas) return {};
  canvas->renderer().drawFrame(*director);
  return canvas->readPixels();
}

ImageDifference compareImages(const Image& a, const Image& b, int channelTolerance) {
  ImageDifference d;
  // Two empty images do not count as the same size, so two failed draws never pass as equal. On a
  // mismatch the counts stay 0, so callers must look at sameSize first.
  d.sameSize = a.width == b.width && a.height == b.height && !a.empty();
  if (!d.sameSize) return d;
  for (size_t i = 0; i < a.rgba.size(); i += 4) {
    int worst = 0;
    // A pixel counts once, by its worst channel: differences of 3, 0, 9 and 0 with a tolerance of
    // 8 make one differing pixel and a largest difference of 9.
    for (size_t c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
    d.largestDifference = std::max(d.largestDifference, worst);
    if (worst > channelTolerance) ++d.differingPixels;
  }
  return d;
}

::testing::AssertionResult matchesGolden(const Image& image, const std::string& path, int channelTolerance,
                                         int maxDifferingPixels) {
  // Tested before the update branch, so that a failed draw cannot overwrite a golden.
  if (image.empty()) return ::testing::AssertionFailure() << "nothing was drawn";
  if (updatingGoldens()) {
    if (!savePng(image, path)) return ::testing::AssertionFailure() << "cannot write " << path;
    return goldenRewritten(path);
  }
  const Image golden = loadPng(path);
  if (golden.empty()) {
    return ::testing::AssertionFailure() << "no golden image " << path << " (KESTOR_UPDATE_GOLDEN=1 writes it)";
  }
  const ImageDifference d = compareImages(image, golden, channelTolerance);
  if (d.sameSize && d.differingPixels <= maxDifferingPixels) return ::testing::AssertionSuccess();
  // Without a slash the search gives npos, and adding 1 wraps to 0, so the whole path is the name.
  const std::string name = path.substr(path.find_last_of('/') + 1);
  const std::string actual = ::testing::TempDir() + "actual-" + name;
  savePng(image, actual);
  auto failure = ::testing::AssertionFailure();
  if (!d.sameSize) {
    failure << "size " << image.width << "x" << image.height << ", golden " << golden.width << "x" << golden.height;
  } else {
    failure << d.differingPixels << " pixels differ by more than " << channelTolerance << " (largest "
            << d.largestDifference << ")";
  }
  return failure << " from " << path << "; this run drew " << actual;
}

}  // namespace engine::testing
