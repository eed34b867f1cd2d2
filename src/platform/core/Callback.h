#pragma once

#include <array>
#include <cstring>
#include <tuple>
#include <type_traits>

#include "platform/core/Ref.h"

namespace core {

/// How a value of type `T` is handed to a callback or a command: scalars and references as they are, anything else
/// by constant reference.
template <class T>
using Param = std::conditional_t<std::is_scalar_v<T> || std::is_reference_v<T>, T, const T&>;

/// The part of a callback that does not depend on its arguments: whom it calls, and whether it keeps them alive.
class CallbackTarget {
public:
    CallbackTarget();
    CallbackTarget(const CallbackTarget&);
    CallbackTarget& operator=(const CallbackTarget&);
    ~CallbackTarget();

    /// True when there is something to call: the callback is set and its receiver has not been deleted.
    explicit operator bool() const { return subject_ && !receiver_.expired(); }

    /// The object that the callback was bound to, if any.
    Object* receiver() const { return receiver_.get(); }

    bool sameTarget(const CallbackTarget& other) const;

protected:
    using MethodBytes = std::array<std::uintptr_t, 2>;

    CallbackTarget(Object* receiver, void* subject, const MethodBytes& method, Object* closure);
    void weaken();
    void strengthen();

    void* subject_ = nullptr;  // The receiver as the method's own class, or the lambda.
    MethodBytes method_{};

private:
    Weak<Object> receiver_;
    Ref<Object> hold_;
    Ref<Object> closure_;
};

/// The result of `bind`. It converts to any `Callback` whose first arguments `Function` accepts.
template <class Subject, class Function>
class Binding : public CallbackTarget {
public:
    Binding(Object* receiver, Subject* subject, Function method)
        : CallbackTarget(receiver, subject, bytesOf(method), nullptr) {}
    Binding(Object* receiver, Subject* lambda, Object& closure) : CallbackTarget(receiver, lambda, {}, &closure) {}

    /// Whether the function can be called with exactly `Arguments`.
    template <class... Arguments>
    static constexpr bool ACCEPTS = std::is_invocable_v<Function, Subject*, Arguments...>;

    template <class... Arguments>
    static void invoke(void* subject, const MethodBytes& bytes, Arguments... arguments) {
        Function function{};
        if constexpr (std::is_member_function_pointer_v<Function>) std::memcpy(&function, &bytes, sizeof function);
        callDroppingSurplus(function, static_cast<Subject*>(subject), std::forward<Arguments>(arguments)...);
    }

private:
    static MethodBytes bytesOf(Function method) {
        static_assert(sizeof method == sizeof(MethodBytes));
        MethodBytes bytes;
        std::memcpy(&bytes, &method, sizeof method);
        return bytes;
    }

    template <class... Arguments>
    static void callDroppingSurplus(Function function, Subject* subject, Arguments&&... arguments) {
        if constexpr (ACCEPTS<Arguments...>) {
            call(function, subject, std::forward<Arguments>(arguments)...);
        } else if constexpr (ACCEPTS<>) {
            call(function, subject);
        } else if constexpr (sizeof...(Arguments) > 1) {
            callWithFirst(function, subject, std::forward_as_tuple(std::forward<Arguments>(arguments)...),
                          std::make_index_sequence<sizeof...(Arguments) - 1>());
        } else {
            static_assert(sizeof(Subject) == 0, "The bound function does not accept the callback's arguments.");
        }
    }

    template <class Tuple, std::size_t... Index>
    static void callWithFirst(Function function, Subject* subject, Tuple arguments, std::index_sequence<Index...>) {
        // Each element is a reference of its own kind, forwarded once; the tuple itself is never moved from.
        callDroppingSurplus(function, subject,
                            std::forward<std::tuple_element_t<Index, Tuple>>(std::get<Index>(arguments))...);
    }

    template <class... Arguments>
    static void call(Function function, Subject* subject, Arguments&&... arguments) {
        if constexpr (std::is_member_function_pointer_v<Function>) {
            (subject->*function)(std::forward<Arguments>(arguments)...);
        } else {
            function(subject, std::forward<Arguments>(arguments)...);
        }
    }
};

/// Something to call later, made by `bind`. The bound function may take fewer arguments than it is offered. Calling
/// an empty callback, or one whose receiver is gone, does nothing.
///
/// Like a `Ref`, a callback keeps its receiver alive, which is what one-shot work (a timeout, a load, a server call)
/// wants. Whatever stores a callback as a lasting subscription, or as a link from a child to its owner, stores
/// `callback.weak()` instead.
template <class... Arguments>
class Callback : public CallbackTarget {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    template <class Subject, class Function>
    Callback(const Binding<Subject, Function>& binding)
        : CallbackTarget(binding), invoke_(&Binding<Subject, Function>::template invoke<Param<Arguments>...>) {}

    void operator()(Param<Arguments>... arguments) const {
        if (*this) invoke_(subject_, method_, std::forward<Param<Arguments>>(arguments)...);
    }

    /// Equal when both are the same method of the same object, or copies of one bound lambda.
    bool operator==(const Callback& other) const { return sameTarget(other); }

    /// An equal callback that does not keep its receiver alive (unless that is a command).
    Callback weak() const {
        Callback copy = *this;
        copy.weaken();
        return copy;
    }

    /// An equal callback that keeps its receiver alive again.
    Callback strong() const {
        Callback copy = *this;
        copy.strengthen();
        return copy;
    }

private:
    void (*invoke_)(void*, const MethodBytes&, Param<Arguments>...) = nullptr;
};

namespace detail {

template <class Lambda>
struct Closure final : Object {
    explicit Closure(Lambda captured) : lambda(std::move(captured)) {}
    Lambda lambda;
};

struct CallLambda {
    template <class Lambda, class... Arguments>
    auto operator()(Lambda* lambda, Arguments&&... arguments) const
        -> decltype((*lambda)(std::forward<Arguments>(arguments)...)) {
        return (*lambda)(std::forward<Arguments>(arguments)...);
    }
};

template <class Lambda>
Binding<Lambda, CallLambda> bindLambda(Object* owner, Lambda lambda) {
    const auto closure = make<Closure<Lambda>>(std::move(lambda));
    return {owner, &closure->lambda, *closure};
}

}  // namespace detail

/// Binds a method to its object. Two bindings of the same method and object are equal.
template <class Receiver, class Class, class Method>
Binding<Class, Method Class::*> bind(Receiver* receiver, Method Class::*method) {
    return {receiver, receiver, method};
}

/// Binds a lambda to the object whose members it uses. It is not called once that object is gone.
template <class Receiver, class Lambda>
requires std::is_class_v<Lambda>
auto bind(Receiver* owner, Lambda lambda) {
    return detail::bindLambda(owner, std::move(lambda));
}

/// A lambda that belongs to no object, for static services and tests. What it captures must outlive it.
template <class Lambda>
auto unowned(Lambda lambda) {
    return detail::bindLambda(nullptr, std::move(lambda));
}

}  // namespace core
