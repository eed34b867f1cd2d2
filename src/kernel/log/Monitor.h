#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/display/Container.h"

namespace display {
class Quad;
class TextField;
}  // namespace display

namespace kernel {

/// The performance figures that staff can lay over the screen: frame rate, memory and whatever else is watched.
class Monitor final : public display::Container {
public:
    /// The one monitor, made on first use; it starts visible when `active`.
    static Monitor& monitor();
    /// Takes the monitor off the screen and stores that it is not wanted.
    static void destroy();

    /// The stored choice of whether the monitor shows.
    static bool active();
    static void setActive(bool active);

    Monitor();

    /// Adds a line whose value is read once a second.
    void watchProperty(const std::string& label, std::function<std::string()> read);

private:
    void addedToStage() override;
    void removedFromStage() override;
    void countFrame(double seconds);

    Ref<display::Quad> background_;
    Ref<display::TextField> labels_;
    Ref<display::TextField> values_;
    Weak<display::Stage> watchedStage_;
    std::vector<std::function<std::string()>> readers_;
    int frames_ = 0;
    double seconds_ = 0;
};

}  // namespace kernel
