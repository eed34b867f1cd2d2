/*
 * Tracks live objects in a linked list and delays deletion. Losing the last reference only
 * condemns an object; collect deletes it later, unless it has been referenced again. Weak
 * references watch a shared Liveness record, which can outlive its object.
 */
#include "platform/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace core {
namespace {

// Both lists are intrusive and trivially destructible, so a static holder may still let go of an object at exit.
Object* firstLive = nullptr;
const Object* firstCondemned = nullptr;
std::size_t liveCount = 0;

}  // namespace

Object::Object() : nextLive_(firstLive) {
    if (firstLive) firstLive->previousLive_ = this;
    firstLive = this;
    ++liveCount;
}

Object::~Object() {
    (previousLive_ ? previousLive_->nextLive_ : firstLive) = nextLive_;
    if (nextLive_) nextLive_->previousLive_ = previousLive_;
    --liveCount;
    if (liveness_) liveness_->alive = false;
    // Gives up the object's own share, the 1 that holders starts with; remaining observers keep
    // the record.
    Lifetime::forget(liveness_);
}

std::string Object::className() const {
    return core::className(typeid(*this));
}

Liveness* Lifetime::observe(const Object* object) {
    if (!object) return nullptr;
    if (!object->liveness_) object->liveness_ = new Liveness;
    ++object->liveness_->holders;
    return object->liveness_;
}

void Lifetime::forget(Liveness* liveness) {
    if (liveness && --liveness->holders == 0) delete liveness;
}

void Lifetime::finishConstruction(Object& object) {
    release(&object);
    object.constructed();
}

void Lifetime::condemn(const Object& object) {
    // An object can lose its last reference repeatedly before collection, but must be linked only
    // once.
    if (object.condemned_) return;
    object.condemned_ = true;
    object.nextCondemned_ = firstCondemned;
    firstCondemned = &object;
}

void Lifetime::collect() {
    while (const Object* object = firstCondemned) {
        // Unlinked before deletion, because a destructor may release further objects and so
        // condemn them. The loop collects those too.
        firstCondemned = object->nextCondemned_;
        if (object->references_ > 0) {
            object->condemned_ = false;
            continue;
        }
        // Cleared before the destructors run, so that weak references already see the object as
        // gone.
        if (object->liveness_) object->liveness_->alive = false;
        delete object;
    }
}

const Object* Lifetime::nextLive(const Object* object) {
    return object ? object->nextLive_ : firstLive;
}

void collectGarbage() {
    Lifetime::collect();
}

std::string qualifiedClassName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    // When demangling fails the result is null, and the raw name is used.
    return readable ? readable.get() : type.name();
}

std::string className(const std::type_info& type) {
    const std::string name = qualifiedClassName(type);
    // Searching backwards from the first '<' ignores qualifiers in template arguments: a::B<c::D>
    // becomes B<c::D>.
    const auto qualifier = name.rfind("::", name.find('<'));
    return qualifier == std::string::npos ? name : name.substr(qualifier + 2);
}

std::size_t liveObjectCount() {
    return liveCount;
}

std::map<std::string, int> liveObjectsByClass() {
    std::map<std::string, int> counts;
    for (auto* object = Lifetime::nextLive(nullptr); object; object = Lifetime::nextLive(object)) {
        ++counts[object->className()];
    }
    return counts;
}

}  // namespace core
