/*
 * Remembers the application object made last and forgets it only when that object is destroyed.
 */
#include "engine/runtime/Application.h"

namespace engine {
namespace {
Application* current = nullptr;
}

Application::Application() {
    current = this;
}

Application::~Application() {
    if (current == this) current = nullptr;
}

Application* Application::instance() {
    return current;
}

}  // namespace engine
