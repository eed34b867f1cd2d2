#pragma once

#include "gui/GUINotifications.h"
#include "kernel/messages/LoaderRequest.h"
#include "platform/mvc/Mediator.h"

namespace gui {

/// Makes a mediator ask for the user under the loader lock, and hand every user that arrives to its view's `setUser`.
template <class Base>
class FetchingUser : public Base {
protected:
    explicit FetchingUser(const char* loaderHolder) : loaderHolder_(loaderHolder) {}

    void onRegister() override {
        Base::onRegister();
        this->addKernelHandler(KernelNotifications::RESPONSE_USER, bind(this, &FetchingUser::handleUser));
        this->sendKernel(KernelNotifications::REQUEST_LOADER,
                         {loaderHolder_, kernel::NoteVO::kernel(KernelNotifications::REQUEST_USER)});
    }

    /// Runs for every answer, whoever asked.
    virtual void handleUser(kernel::UserVO* user) {
        this->view().setUser(user);
        releaseUserLoader();
    }

    void releaseUserLoader() { this->sendKernel(KernelNotifications::RELEASE_LOADER, loaderHolder_); }

private:
    const char* loaderHolder_;
};

/// Base of the mediators whose view is an `IWithUser`. Overrides of `onRegister` call the base.
template <class View>
class MediatorWithUser : public FetchingUser<mvc::Mediator<View>> {
protected:
    MediatorWithUser() : FetchingUser<mvc::Mediator<View>>("user") {}
};

/// Lets a base class that mediates a base view serve a subclass of that view.
template <class V, class Base>
class MediatorFor : public Base {
public:
    using View = V;

    View& view() const { return static_cast<View&>(Base::view()); }
};

}  // namespace gui
