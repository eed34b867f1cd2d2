#pragma once

#include "kernel/IDestructible.h"
#include "kernel/Signal.h"
#include "platform/runtime/EventLoop.h"

namespace kernel {

/// Something whose changes can be observed.
class IRadioSignal : public virtual Object {
public:
    /// Reports a change, which `radio` announces later.
    virtual void invalidate() = 0;

    Signal<> radio;
};

/// Base of the observable records. Setters call `invalidate()`, and `radio` fires once for a burst of changes, 100 ms
/// after the first of them, so observers never see a record half-way through an update.
class RadioSignalVO : public virtual IRadioSignal, public virtual IDestructible {
public:
    void invalidate() final;

    /// Runs a pending validation at once.
    void validateNowIfNeeded();

    /// From here on the record announces nothing.
    void destructor() override;

protected:
    /// Fires `radio`. An override brings derived state up to date first.
    virtual void validate();

    /// The setter of a property that announces only a different value.
    template <class T>
    void change(T& property, const T& value) {
        if (property == value) return;
        property = value;
        invalidate();
    }

private:
    void cancelValidation();

    runtime::Timer validationTimeOut_;
    /// Outlasts the timeout, so that the setters which an override of `validate` calls ask for no second validation.
    bool validationPending_ = false;
    bool destructed_ = false;
};

}  // namespace kernel
