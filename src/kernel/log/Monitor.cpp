/*
 * Lays a small panel of labelled figures over the screen and refreshes the values a little less
 * than once a second. watchProperty pairs a label line with a reader function, and countFrame,
 * driven by the stage's enter-frame signal, runs the readers in the same order, so each value
 * lands beside its label. One shared instance is made on demand, while the choice to show it is
 * kept apart from it in a key-value store.
 */
#include "kernel/log/Monitor.h"

#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/gpu/Context.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/KeyValueStore.h"

namespace kernel {
namespace {

constexpr auto STORE = "quorbits";
constexpr auto ACTIVE_KEY = "monitor";

constexpr double WIDTH = 90;
constexpr double LINE_HEIGHT = 8;
constexpr double BYTES_PER_MEGABYTE = 1 << 20;

#ifdef NDEBUG
constexpr auto BUILD_NOTE = "";
#else
constexpr auto BUILD_NOTE = " (debug)";
#endif

Ref<Monitor> shared;
const core::OnReset forgetShared([] { shared.reset(); });

display::TextFormat textFormat(display::TextAlign align) {
    return {.font = "mini", .size = LINE_HEIGHT / 1.2, .color = display::WHITE, .align = align};
}

// Below 100 there are three decimals, from 100 on one: 99.5 gives 99.500 and 256 gives 256.0.
std::string megabytesText(double megabytes) {
    return numbers::toFixed(megabytes, megabytes < 100 ? 3 : 1);
}

}  // namespace

Monitor& Monitor::monitor() {
    if (!shared) shared = make<Monitor>();
    return *shared;
}

void Monitor::destroy() {
    // Removal needs the instance, so it comes before the reset.
    if (shared) shared->removeFromParent(true);
    shared.reset();
    setActive(false);
}

bool Monitor::active() {
    return runtime::KeyValueStore::open(STORE).get(ACTIVE_KEY).boolean(false);
}

void Monitor::setActive(bool active) {
    auto& store = runtime::KeyValueStore::open(STORE);
    store.set(ACTIVE_KEY, active);
    store.flush();
}

Monitor::Monitor() {
    setTouchable(false);
    // The stored choice is read only here, so a later setActive leaves an existing monitor as it
    // is.
    setVisible(active());

    background_ = add<display::Quad>(WIDTH, LINE_HEIGHT, 0x000000);
    background_->setAlpha(0.3);

    const auto leftAligned = textFormat(display::TextAlign::Left);
    add<display::TextField>(runtime::device().applicationVersion + BUILD_NOTE, leftAligned)->setScale(0.75);

    labels_ = add<display::TextField>("", leftAligned);
    labels_->setPosition(2, LINE_HEIGHT);
    values_ = add<display::TextField>("", textFormat(display::TextAlign::Right));
    values_->setY(LINE_HEIGHT);

    // Readers run only once seconds_ has passed 1, so the division never meets zero.
    watchProperty("fps", [this] { return std::to_string(numbers::toInt32(frames_ / seconds_)); });
    watchProperty("mem", [] {
        return megabytesText(static_cast<double>(runtime::memoryFigures().totalMemory) / BYTES_PER_MEGABYTE);
    });
    watchProperty("gpu", [this] {
        const gpu::Context* context = watchedStage_->context();
        // Without a context the line shows -1.000.
        return megabytesText(context ? static_cast<double>(context->totalMemory()) / BYTES_PER_MEGABYTE : -1);
    });
}

void Monitor::watchProperty(const std::string& label, std::function<std::string()> read) {
    // The list is tested before the new reader joins it, so the first label gets no line break.
    labels_->setText(labels_->text() + (readers_.empty() ? "" : "\n") + label + ":");
    readers_.push_back(std::move(read));

    const double height = LINE_HEIGHT * lists::count(readers_);
    labels_->setBox(WIDTH, height);
    values_->setBox(WIDTH - 1, height);
    // The version text takes the top row: three readers give 24 for the columns and 32 for the
    // background.
    background_->setHeight(LINE_HEIGHT + height);
}

void Monitor::addedToStage() {
    watchedStage_ = stage();
    watchedStage_->onEnterFrame.add(bind(this, &Monitor::countFrame));
}

void Monitor::removedFromStage() {
    if (watchedStage_) watchedStage_->onEnterFrame.remove(bind(this, &Monitor::countFrame));
}

void Monitor::countFrame(double seconds) {
    ++frames_;
    seconds_ += seconds;
    if (seconds_ <= 1) return;

    std::vector<std::string> lines;
    for (const auto& read : readers_) lines.push_back(read());
    values_->setText(text::join(lines, "\n"));
    // Cleared after the readers have run, because the fps reader divides these two.
    frames_ = 0;
    seconds_ = 0;
}

}  // namespace kernel
