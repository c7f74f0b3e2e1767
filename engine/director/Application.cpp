/*
 * Tracks the most recently constructed Application for global lookup and holds one
 * context-attribute record that outlives any instance.
 */
#include "engine/director/Application.h"

namespace engine {

namespace {
Application* current = nullptr;
Application::GLContextAttrs contextAttrs;
}  // namespace

Application::Application() { current = this; }
Application::~Application() {
  // Destroying an older instance must leave a newer one registered.
  if (current == this) current = nullptr;
}
Application* Application::getInstance() { return current; }
void Application::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs = attrs; }
Application::GLContextAttrs Application::getGLContextAttrs() { return contextAttrs; }

}  // namespace engine
