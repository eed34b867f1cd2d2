#pragma once

#include <vector>

#include "platform/core/core.h"

namespace tween {

/// A value for the property that `Access` reads and writes.
template <class... Access>
struct Goal {
    /// Gets there along a smooth curve through `points`. A curviness of 0 makes corners, a negative one loops.
    Goal via(std::vector<double> points, double newCurviness = 1) const {
        return {value, std::move(points), newCurviness};
    }

    double value;
    std::vector<double> waypoints;
    double curviness = 1;
};

/// One property that a tween moves, with its target's class erased.
struct Channel {
    template <class Target, class Access>
    static Channel of(const Goal<>& goal) {
        return {&IDENTITY<Access>, [](void* target) -> double { return Access::get(*static_cast<Target*>(target)); },
                [](void* target, double value) { Access::set(*static_cast<Target*>(target), value); }, goal};
    }

    double valueAt(double ratio) const;

    template <class>
    static inline char IDENTITY;

    const char* property;
    double (*get)(void* target);
    void (*set)(void* target, double value);
    Goal<> goal;
    double start = numbers::NOT_SET;
};

/// A list of goals for a target of class `Target`, written `{tween::x(10), tween::alpha(0)}`.
template <class Target>
struct GoalsOf {
    template <class... Each>
    GoalsOf(const Each&... goals) {
        (add(goals), ...);
    }

    template <class... Access>
    void add(const Goal<Access...>& goal) {
        (channels.push_back(Channel::of<Target, Access>({goal.value, goal.waypoints, goal.curviness})), ...);
    }

    std::vector<Channel> channels;
};

template <class Target>
using Goals = std::type_identity_t<GoalsOf<Target>>;

namespace access {

template <auto GETTER, auto SETTER>
struct Methods {
    static double get(auto& target) { return (target.*GETTER)(); }
    static void set(auto& target, double value) { (target.*SETTER)(value); }
};

template <auto FIELD>
struct Field {
    static double get(auto& target) { return target.*FIELD; }
    static void set(auto& target, double value) { target.*FIELD = value; }
};

}  // namespace access

/// Any property: `tween::property<&Bar::fill, &Bar::setFill>(1)`.
template <auto GETTER, auto SETTER>
Goal<access::Methods<GETTER, SETTER>> property(double value) {
    return {value};
}

/// Any field: `tween::field<&Counter::shown_>(100)`.
template <auto FIELD>
Goal<access::Field<FIELD>> field(double value) {
    return {value};
}

// The common properties, for any class with a getter and a setter of these names.
#define TWEEN_PROPERTY(getter, Name)                                             \
    namespace access {                                                           \
    struct Name {                                                                \
        static double get(auto& target) { return target.getter(); }              \
        static void set(auto& target, double value) { target.set##Name(value); } \
    };                                                                           \
    }                                                                            \
    inline Goal<access::Name> getter(double value) {                             \
        return {value};                                                          \
    }

TWEEN_PROPERTY(x, X)
TWEEN_PROPERTY(y, Y)
TWEEN_PROPERTY(z, Z)
TWEEN_PROPERTY(scaleX, ScaleX)
TWEEN_PROPERTY(scaleY, ScaleY)
TWEEN_PROPERTY(scaleZ, ScaleZ)
TWEEN_PROPERTY(rotation, Rotation)
TWEEN_PROPERTY(rotationX, RotationX)
TWEEN_PROPERTY(rotationY, RotationY)
TWEEN_PROPERTY(rotationZ, RotationZ)
TWEEN_PROPERTY(width, Width)
TWEEN_PROPERTY(height, Height)
TWEEN_PROPERTY(alpha, Alpha)
#undef TWEEN_PROPERTY

/// `scaleX` and `scaleY` together.
inline Goal<access::ScaleX, access::ScaleY> scale(double value) {
    return {value};
}

}  // namespace tween
