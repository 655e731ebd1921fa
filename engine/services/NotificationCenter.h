#pragma once
// Named notifications ("the app came back to the foreground") delivered to every observer of that name.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Posted when the app returns to the foreground and its graphics context had to be rebuilt.
inline constexpr std::string_view kComeToForegroundNotification = "event_come_to_foreground";

class NotificationCenter {
  public:
    using Callback = std::function<void()>;

    // The centre the engine posts its notifications to: the runtime's while one runs, else one made on
    // first use.
    static NotificationCenter& shared();
    // Makes the runtime's centre the current one, or, with null, none.
    static void setCurrent(NotificationCenter* centre);

    // Calls callback on every post of name; one observation per owner and name, a second add replaces it.
    void addObserver(const void* owner, std::string_view name, Callback callback);
    // Ends every observation of owner, or only the one of name.
    void removeObserver(const void* owner);
    void removeObserver(const void* owner, std::string_view name);
    // Calls the observers of name in the order they were added. Observers removed meanwhile (by an earlier
    // callback) are not called; observers added meanwhile are called from the next post on.
    void post(std::string_view name);

    int observerCount() const { return static_cast<int>(observers_.size()); }

  private:
    struct Observer {
        const void* owner;
        std::string name;
        Callback callback;
        bool active = true;
    };

    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace engine
