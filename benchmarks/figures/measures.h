#pragma once

// What the figures are made of: real time per frame, the GPU's counters, heap allocations and resident memory.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/core.h"

namespace figures {

/// Prints one figure as `name value unit`, the line that the bench script collects.
void report(const std::string& name, double value, const std::string& unit);

/// The value below which that share of the samples lies; 0.5 gives the median. Zero for no samples.
double percentile(std::vector<double> samples, double share);
/// The least-squares slope of readings taken at equal steps: their change a step. Zero for fewer than two.
double slope(const std::vector<double>& readings);

/// Resident memory of this process, now and at its peak.
double residentMegabytes();
double peakResidentMegabytes();
/// What C++ code holds on the heap, on all threads: the client's, the harness's and the dev server's, not the
/// graphics driver's. Counted from the call of `trackHeldBytes` on, which `main` makes for the growth run.
void trackHeldBytes();
bool tracksHeldBytes();
double heldByNewMegabytes();
/// Hands freed heap pages back to the system, so that resident memory shows what is still held.
void trimHeap();

/// Heap allocations by `operator new` on this thread while counting is on.
void countAllocations(bool on);
long allocationCount();

/// Each frame that the loop handles while recording: the real time that this thread spent on it, that time with the
/// driver's outstanding work waited for, and the draw calls of the frame that it presented.
/// Whether the frame last handed to the driver is black, or nearly: read back from the surface, a pixel in every 16
/// x 16.
bool presentedFrameIsBlack();

class FrameMeter final : public Object {
public:
    struct Frame {
        double handledMs;
        double wholeMs;
        double drawCalls;
        /// What the meter's condition said at the end of the frame.
        bool marked;
        /// Real milliseconds from the meter's start to the end of the frame, the driver's work included.
        double atMs = 0;
        /// What `sample` read at the end of the frame.
        double sampled = 0;
    };

    FrameMeter();
    ~FrameMeter() override;

    /// Frames are marked by this condition, if one is given.
    std::function<bool()> mark;
    /// A figure read at the end of every frame, if given.
    std::function<double()> sample;

    void start() {
        recording_ = true;
        started_ = std::chrono::steady_clock::now();
    }
    void stop() { recording_ = false; }
    std::vector<Frame>& frames() { return frames_; }

    /// Of every frame, or of the marked frames only.
    std::vector<double> handledMs(bool markedOnly = false) const;
    std::vector<double> wholeMs(bool markedOnly = false) const;
    std::vector<double> drawCalls(bool markedOnly = false) const;

private:
    void frameHandled(double ms);
    std::vector<double> collect(bool markedOnly, double Frame::*field) const;

    bool recording_ = false;
    std::chrono::steady_clock::time_point started_;
    std::vector<Frame> frames_;
};

}  // namespace figures
