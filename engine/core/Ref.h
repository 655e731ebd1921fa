#pragma once
// Intrusive reference counting: every node, action and texture is a Ref held through Ptr.
#include <cassert>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace engine {

class Ref {
  public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++refCount_; }
    // Drops one reference; the object deletes itself when the last one goes.
    void release() {
        assert(refCount_ > 0 && "released more often than retained");
        if (--refCount_ == 0) delete this;
    }
    int referenceCount() const { return refCount_; }

  private:
    int refCount_ = 0;
};

// An owning pointer to a Ref: copying retains, destruction releases. A raw pointer becomes one only when
// the code says so (Ptr<T>(raw)) and one goes back only through get(); owning calls (addChild, runAction,
// replaceScene) take a Ptr, calls that only look at an object take a plain pointer.
template <class T>
class Ptr {
  public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    explicit Ptr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    Ptr(const Ptr& o) : Ptr(o.p_) {}
    Ptr(Ptr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ptr(const Ptr<U>& o) : Ptr(static_cast<T*>(o.get())) {}
    ~Ptr() {
        if (p_) p_->release();
    }
    Ptr& operator=(Ptr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    // Lends the object as a plain, non-owning pointer; get() is the only way out, so no call hands one
    // over without saying so.
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }

    // Compares the objects pointed at, against another Ptr, a plain pointer or null, without lending.
    template <class U>
    bool operator==(const Ptr<U>& o) const {
        return p_ == o.get();
    }
    template <class U>
    bool operator==(const U* o) const {
        return p_ == o;
    }
    bool operator==(std::nullptr_t) const { return p_ == nullptr; }

  private:
    T* p_ = nullptr;
};

// Reaches the protected constructors of classes made only through create(); such a class names it a
// friend.
struct Creation {
    template <class T>
    static T* make() {
        return new T();
    }
};

// Allocates a T, runs its init(args...) and gives it back, or null when init fails.
template <class T, class... Args>
Ptr<T> makeInit(Args&&... args) {
    Ptr<T> object(Creation::make<T>());
    if (!object->init(std::forward<Args>(args)...)) return nullptr;
    return object;
}

}  // namespace engine
