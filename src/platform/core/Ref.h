#pragma once

#include <type_traits>
#include <utility>

#include "platform/core/Object.h"

namespace core {

/// An owning reference to an `Object`. It converts to and from `T*`.
///
/// `T` may be incomplete wherever a `Ref` is only copied, compared or destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* pointer) : Ref(pointer, pointer) {}
    Ref(T& object) : Ref(&object) {}
    Ref(const Ref& other) : Ref(other.pointer_, other.object_) {}
    Ref(Ref&& other) noexcept : pointer_(other.pointer_), object_(other.object_) {
        other.pointer_ = nullptr;
        other.object_ = nullptr;
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.pointer_, other.object_) {}
    ~Ref() { Lifetime::release(object_); }

    Ref& operator=(Ref other) noexcept {
        std::swap(pointer_, other.pointer_);
        std::swap(object_, other.object_);
        return *this;
    }

    T* get() const { return pointer_; }
    T* operator->() const { return pointer_; }
    T& operator*() const { return *pointer_; }
    operator T*() const { return pointer_; }
    void reset() { *this = nullptr; }

private:
    template <class>
    friend class Ref;

    Ref(T* pointer, const Object* object) : pointer_(pointer), object_(object) { Lifetime::retain(object_); }

    T* pointer_ = nullptr;
    const Object* object_ = nullptr;
};

/// A reference that does not keep its object alive, for back links and observers. It reads as null once the object
/// has been deleted, which is at the end of the turn in which its last `Ref` went.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* pointer) : pointer_(pointer), liveness_(Lifetime::observe(pointer)) {}
    Weak(T& object) : Weak(&object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Weak(const Ref<U>& owner) : Weak(owner.get()) {}
    Weak(const Weak& other) : pointer_(other.pointer_), liveness_(other.liveness_) {
        if (liveness_) ++liveness_->holders;
    }
    ~Weak() {
        if (liveness_) Lifetime::forget(liveness_);
    }

    Weak& operator=(Weak other) noexcept {
        std::swap(pointer_, other.pointer_);
        std::swap(liveness_, other.liveness_);
        return *this;
    }

    T* get() const { return liveness_ && liveness_->alive ? pointer_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }
    void reset() { *this = nullptr; }

    /// Whether this was set to an object that has been deleted since.
    bool expired() const { return liveness_ && !liveness_->alive; }

private:
    T* pointer_ = nullptr;
    Liveness* liveness_ = nullptr;
};

template <class A, class B>
bool operator==(const Ref<A>& left, const Ref<B>& right) {
    return left.get() == right.get();
}

/// Creates an object and calls its `constructed()`.
template <class T, class... Arguments>
Ref<T> make(Arguments&&... arguments) {
    Ref<T> object(new T(std::forward<Arguments>(arguments)...));
    Lifetime::finishConstruction(*object);
    return object;
}

}  // namespace core
