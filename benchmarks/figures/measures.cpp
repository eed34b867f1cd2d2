/*
 * Replaces the global `new` and `delete` so that heap use can be counted, reads memory figures
 * from the kernel's status file, reduces lists of samples to one number, and times frames. The
 * allocation count and the held bytes have separate switches, both off at first, which the
 * operators consult on every call. A `FrameMeter` listens to the event loop for as long as it
 * lives, but stores a record only while recording; its getters then pull one field out of the
 * stored records.
 */
#include "measures.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>

#include "platform/gpu/Context.h"
#include "platform/gpu/Surface.h"
#include "platform/runtime/EventLoop.h"

namespace {

bool counting = false;
// The dev server answers on threads of its own; only the event thread's allocations are the client's.
thread_local bool onCountedThread = false;
// Never reset, so the allocations of a stretch are the difference between two readings.
long allocations = 0;
// What `operator new` holds, on every thread. The graphics driver allocates with `malloc` and is not in it. Keeping
// count costs a turn of the rules a few per cent, so only the growth run does.
bool trackingHeld = false;
// A net change since tracking began: a block allocated earlier and freed later is subtracted
// though it was never added, so the sum can fall below zero.
std::atomic<long> heldBytes = 0;

double statusMegabytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // `stod` skips the blanks before the number and stops at the unit, so "VmRSS: 204800 kB"
        // gives 204800 / 1024 = 200.
        if (line.starts_with(key)) return std::stod(line.substr(key.size())) / 1024;
    }
    return 0;
}

}  // namespace

void* operator new(std::size_t size) {
    if (counting && onCountedThread) ++allocations;
    // `malloc(0)` may return null, which would pass for a failure here, so an empty request takes
    // one byte.
    if (void* memory = std::malloc(size ? size : 1)) {
        // Counts the block's usable size, not the requested one, because `delete` can find out the
        // same number from the pointer alone and the two cancel out.
        if (trackingHeld) heldBytes.fetch_add(static_cast<long>(malloc_usable_size(memory)), std::memory_order_relaxed);
        return memory;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return operator new(size);
}

void operator delete(void* memory) noexcept {
    // Has to come before `free`, while the block can still be asked for its size. For null the
    // size is 0.
    if (trackingHeld) heldBytes.fetch_sub(static_cast<long>(malloc_usable_size(memory)), std::memory_order_relaxed);
    std::free(memory);
}

void operator delete[](void* memory) noexcept {
    operator delete(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    operator delete(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
    operator delete(memory);
}

namespace figures {

void report(const std::string& name, double value, const std::string& unit) {
    std::printf("FIGURE %s %.3f %s\n", name.c_str(), value, unit.c_str());
    // Output into a pipe is buffered in blocks; flushing hands over each figure even if the run
    // dies later.
    std::fflush(stdout);
}

double percentile(std::vector<double> samples, double share) {
    if (samples.empty()) return 0;
    std::ranges::sort(samples);
    // Rounds to the nearest rank: five samples at 0.5 give 0.5 * 4 + 0.5 = 2.5, so index 2, the
    // third. With four it is also index 2, the upper of the middle pair.
    const auto index = static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(index, samples.size() - 1)];
}

double slope(const std::vector<double>& readings) {
    const auto count = static_cast<double>(readings.size());
    if (readings.size() < 2) return 0;
    const double middle = (count - 1) / 2;
    double mean = 0;
    for (const double reading : readings) mean += reading / count;
    double covariance = 0;
    double variance = 0;
    for (std::size_t step = 0; step < readings.size(); ++step) {
        const double offset = static_cast<double>(step) - middle;
        covariance += offset * (readings[step] - mean);
        variance += offset * offset;
    }
    // Readings 1, 3, 5 have middle 1 and mean 3, so covariance 4 over variance 2 gives 2 a step.
    // Two readings are enough to keep the variance above zero.
    return covariance / variance;
}

double residentMegabytes() {
    return statusMegabytes("VmRSS:");
}

double peakResidentMegabytes() {
    return statusMegabytes("VmHWM:");
}

void trackHeldBytes() {
    trackingHeld = true;
}

bool tracksHeldBytes() {
    return trackingHeld;
}

double heldByNewMegabytes() {
    return static_cast<double>(heldBytes.load()) / (1 << 20);
}

void trimHeap() {
    malloc_trim(0);
}

void countAllocations(bool on) {
    // Marks the calling thread, and stays set when counting is switched off, so call this from the
    // thread to be measured.
    onCountedThread = true;
    counting = on;
}

long allocationCount() {
    return allocations;
}

bool presentedFrameIsBlack() {
    constexpr int STEP = 16;
    constexpr double DARKEST_SHOWN = 8;
    gpu::Context* context = gpu::Surface::instance().context();
    if (!context) return false;
    const gpu::Bitmap frame = context->drawToBitmap();
    double sum = 0;
    int count = 0;
    // Samples start half a step in, at 8, 24, 40. A frame of 8 pixels or fewer either way yields
    // none and is not called black.
    for (int y = STEP / 2; y < frame.height(); y += STEP) {
        for (int x = STEP / 2; x < frame.width(); x += STEP) {
            const std::uint32_t pixel = frame.pixel(x, y);
            sum += ((pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF)) / 3.0;
            ++count;
        }
    }
    return count > 0 && sum / count < DARKEST_SHOWN;
}

FrameMeter::FrameMeter() {
    runtime::events().frameHandled.add(bind(this, &FrameMeter::frameHandled));
}

FrameMeter::~FrameMeter() {
    // The binding has to name the same object and method as in the constructor, or the loop would
    // go on calling a destroyed meter.
    runtime::events().frameHandled.remove(bind(this, &FrameMeter::frameHandled));
}

void FrameMeter::frameHandled(double ms) {
    if (!recording_) return;
    const gpu::Context* context = gpu::Surface::instance().context();
    const auto before = std::chrono::steady_clock::now();
    if (context) context->finish();
    const auto after = std::chrono::steady_clock::now();
    const double waitedMs = std::chrono::duration<double, std::milli>(after - before).count();
    // The initialisers run in order: `mark` before `sample`, both after `after` was read, so their
    // own cost is in none of this frame's times.
    frames_.push_back({.handledMs = ms,
                       .wholeMs = ms + waitedMs,
                       .drawCalls = context ? static_cast<double>(context->presentedCounts().drawCalls) : 0,
                       .marked = mark && mark(),
                       .atMs = std::chrono::duration<double, std::milli>(after - started_).count(),
                       .sampled = sample ? sample() : 0});
}

std::vector<double> FrameMeter::collect(bool markedOnly, double Frame::*field) const {
    std::vector<double> values;
    for (const Frame& frame : frames_) {
        if (frame.marked || !markedOnly) values.push_back(frame.*field);
    }
    return values;
}

std::vector<double> FrameMeter::handledMs(bool markedOnly) const {
    return collect(markedOnly, &Frame::handledMs);
}

std::vector<double> FrameMeter::wholeMs(bool markedOnly) const {
    return collect(markedOnly, &Frame::wholeMs);
}

std::vector<double> FrameMeter::drawCalls(bool markedOnly) const {
    return collect(markedOnly, &Frame::drawCalls);
}

}  // namespace figures
