#pragma once

#include "platform/mvc/Actor.h"

namespace mvc {

/// Holds a piece of a module's state, and is looked up by its class. It can still send after it has been unmapped.
class Proxy : public Actor {
protected:
    virtual void onRegister() {}
    virtual void onRemove() {}

private:
    friend class Actor;
    friend class Module;
};

}  // namespace mvc
