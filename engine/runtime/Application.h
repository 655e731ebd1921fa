#pragma once
// What the platform shell calls on the one application object.
namespace engine {

class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs once when the drawing surface exists; returns false when the game cannot start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // The application object of this process, or null before one is made.
    static Application* instance();
};

}  // namespace engine
