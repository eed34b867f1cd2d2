#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <typeinfo>

namespace core {

/// What the weak references to one object share. It outlives the object for as long as one of them exists.
struct Liveness {
    std::uint32_t holders = 1;
    bool alive = true;
};

/// Base of everything that has identity. Derive virtually (`: public virtual Object`) and create with `make<T>()`.
///
/// An object whose last `Ref` is gone is deleted by `collectGarbage()`, between turns of the event loop, so `this`
/// and every pointer on the stack stay valid until the current event has been handled.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// The name of the object's most derived class, without its namespace.
    std::string className() const;

    /// Whether even a subscription keeps this object alive. True for commands, which nothing else owns.
    virtual bool heldBySubscriptions() const { return false; }

protected:
    /// Called by `make` after the constructor: the place for work that needs a subclass's overrides.
    virtual void constructed() {}

private:
    friend struct Lifetime;

    mutable std::uint32_t references_ = 1;  // The creator's own, which `make` hands over to its result.
    mutable bool condemned_ = false;
    mutable const Object* nextCondemned_ = nullptr;
    mutable Liveness* liveness_ = nullptr;
    Object* previousLive_ = nullptr;
    Object* nextLive_ = nullptr;
};

/// The bookkeeping behind `Ref`, `Weak` and `make`. No other code calls it.
struct Lifetime {
    static void retain(const Object* object) {
        if (object) ++object->references_;
    }
    static void release(const Object* object) {
        if (object && --object->references_ == 0) condemn(*object);
    }
    static Liveness* observe(const Object* object);
    static void forget(Liveness* liveness);
    static void finishConstruction(Object& object);
    static void collect();
    static const Object* nextLive(const Object* object);

private:
    static void condemn(const Object& object);
};

/// Deletes every object that no `Ref` holds any more. The event loop calls it between turns.
void collectGarbage();

/// The name of a class, with and without its namespace.
std::string qualifiedClassName(const std::type_info& type);
std::string className(const std::type_info& type);

std::size_t liveObjectCount();

/// The number of live objects by class name, with which a test shows that something leaves nothing behind.
std::map<std::string, int> liveObjectsByClass();

}  // namespace core
