/*
 * Keeps one builder for the whole program; a later install replaces the earlier.
 */
#include "frontend/tutorial/TutorialOverlay.h"

namespace {

TutorialOverlay::Builder installedBuilder = nullptr;

}  // namespace

void TutorialOverlay::install(Builder builder) { installedBuilder = builder; }

TutorialOverlay::Builder TutorialOverlay::installed() { return installedBuilder; }
