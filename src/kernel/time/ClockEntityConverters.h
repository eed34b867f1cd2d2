#pragma once

#include "platform/core/core.h"

namespace kernel {

/// Turns a number of seconds into one unit of a duration text, and decides whether that unit is shown, so that
/// exactly the requested number of adjacent units, the largest that matter, are visible.
class IClockEntityConverter : public virtual Object {
public:
    /// How many units the text shows: 1, 2, or any other number for 3.
    virtual void setVisibleEntities(int visibleEntities) = 0;
    /// The unit's value as shown.
    virtual int convert(int totalSeconds) const = 0;
    /// The whole number of such units in the time.
    virtual int convertToTotal(int totalSeconds) const = 0;
    virtual bool isHidden(unsigned total) const = 0;
};

/// What the five converters share: a unit length, the range a shown value wraps at, and the number of units.
class ClockEntityConverter : public IClockEntityConverter {
public:
    void setVisibleEntities(int visibleEntities) override { visibleEntities_ = visibleEntities; }
    int convert(int totalSeconds) const override;
    int convertToTotal(int totalSeconds) const override { return totalSeconds / unitSeconds_; }

protected:
    /// A `wrap` of 0 leaves the total as it is.
    ClockEntityConverter(int unitSeconds, int wrap, int visibleEntities)
        : unitSeconds_(unitSeconds), wrap_(wrap), visibleEntities_(visibleEntities) {}

    int visibleEntities() const { return visibleEntities_; }

private:
    int unitSeconds_;
    int wrap_;
    int visibleEntities_;
};

class ClockWeekConverterLO final : public ClockEntityConverter {
public:
    explicit ClockWeekConverterLO(int visibleEntities = 2) : ClockEntityConverter(604800, 0, visibleEntities) {}
    bool isHidden(unsigned total) const override;
};

class ClockDayConverterLO final : public ClockEntityConverter {
public:
    explicit ClockDayConverterLO(int visibleEntities = 2) : ClockEntityConverter(86400, 7, visibleEntities) {}
    bool isHidden(unsigned total) const override;
};

class ClockHourConverterLO final : public ClockEntityConverter {
public:
    explicit ClockHourConverterLO(int visibleEntities = 2) : ClockEntityConverter(3600, 24, visibleEntities) {}
    bool isHidden(unsigned total) const override;
};

class ClockMinuteConverterLO final : public ClockEntityConverter {
public:
    explicit ClockMinuteConverterLO(int visibleEntities = 2) : ClockEntityConverter(60, 60, visibleEntities) {}
    bool isHidden(unsigned total) const override;
};

class ClockSecondConverterLO final : public ClockEntityConverter {
public:
    explicit ClockSecondConverterLO(int visibleEntities = 2) : ClockEntityConverter(1, 60, visibleEntities) {}
    bool isHidden(unsigned total) const override;
};

}  // namespace kernel
