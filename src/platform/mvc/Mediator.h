#pragma once

#include "platform/mvc/Actor.h"

namespace mvc {

class Route;

/// The half of a mediator that does not depend on its view. Derive from `Mediator<View>`.
class MediatorBase : public Actor {
public:
    /// True from just before `onRegister` until just before `onRemove`.
    bool isRegistered() const { return registered_; }

protected:
    virtual void onRegister() {}

    /// The mediator's handlers are removed for it when this returns.
    virtual void onRemove() {}

    /// Adding the same handler to a message twice adds it once; a mediator that has been removed adds none.
    template <class Payload, class Handler>
    void addHandler(Message<Payload> message, const Handler& handler) {
        addRoute(LOCAL, message, handler, unpacking<Payload>(handler));
    }

    template <class Payload, class Handler>
    void addKernelHandler(Message<Payload> message, const Handler& handler) {
        addRoute(KERNEL_SCOPE, message, handler, unpacking<Payload>(handler));
    }

    void removeHandler(MessageName message, const core::CallbackTarget& handler);
    void removeKernelHandler(MessageName message, const core::CallbackTarget& handler);
    void removeAllHandlers();

private:
    friend class Actor;

    struct AddedHandler {
        core::CallbackTarget handler;
        Ref<Route> route;
    };

    template <class Payload, class Handler>
    Callback<Parcel> unpacking(const Handler& handler) {
        if constexpr (std::is_void_v<Payload>) {
            return ignoringParcel(handler);
        } else {
            return openingParcel<Payload>(handler);
        }
    }

    template <class Payload>
    Callback<Parcel> openingParcel(const Callback<Payload>& handler) {
        return bind(this, [typed = handler.weak()](const Parcel& parcel) { typed(parcel.open<Payload>()); });
    }

    Callback<Parcel> ignoringParcel(const Callback<>& handler);
    void start();
    void stop();
    void addRoute(std::string_view scope, MessageName message, const core::CallbackTarget& handler,
                  const Callback<Parcel>& receiver);
    void removeRoute(std::string_view scope, MessageName message, const core::CallbackTarget& handler);
    std::vector<AddedHandler>::iterator findHandler(std::string_view scope, MessageName message,
                                                    const core::CallbackTarget& handler);

    bool registered_ = false;
    std::vector<AddedHandler> handlers_;
};

/// Connects one view to messages: it turns the view's signals into messages, and hands the view what messages bring.
/// It keeps its view alive, and `view()` stays readable after the mediator has been removed.
template <class V>
class Mediator : public MediatorBase {
public:
    using View = V;

    View& view() const { return *view_; }

private:
    friend class Actor;

    void setView(View& view) { view_ = view; }

    Ref<View> view_;
};

}  // namespace mvc
