#pragma once

#include <vector>

#include "kernel/RadioSignalVO.h"
#include "kernel/vo/fwd.h"

namespace kernel {

/// An observable lock on something that the player may not use yet. Its `radio` fires when the answer may have changed.
class IRestriction : public virtual IRadioSignal {
public:
    virtual bool isRestricted() const = 0;
};

class IRestrictionHolder : public virtual Object {
public:
    virtual IRestriction* restriction() const = 0;
};

/// Locked until the player has reached a level.
class RestrictionByLevel final : public RadioSignalVO, public virtual IRestriction {
public:
    static constexpr int NO_LEVEL = -1;

    RestrictionByLevel(UserVO* user, int unlockLevel);

    bool isRestricted() const override;

    UserVO* user() const { return user_; }
    int unlockLevel() const { return unlockLevel_; }
    void setUnlockLevel(int level);
    bool ignore() const { return ignore_; }
    void setIgnore(bool ignore);

private:
    Ref<UserVO> user_;
    int unlockLevel_;
    bool ignore_ = false;
};

/// Locked until another location has been defeated.
class RestrictionByLocation final : public RadioSignalVO, public virtual IRestriction {
public:
    explicit RestrictionByLocation(CombatLocationVO* location);

    bool isRestricted() const override;

    CombatLocationVO* location() const { return location_; }

private:
    Weak<CombatLocationVO> location_;
};

/// Locked while an amount is above its limit.
class RestrictionByAmount final : public RadioSignalVO, public virtual IRestriction {
public:
    static constexpr int NO_LIMIT = -1;

    explicit RestrictionByAmount(int limit) : limit_(limit) {}

    bool isRestricted() const override { return !ignore_ && limit_ > NO_LIMIT && current_ > limit_; }

    int limit() const { return limit_; }
    void setLimit(int limit);
    std::int64_t current() const { return current_; }
    void setCurrent(std::int64_t current);
    bool ignore() const { return ignore_; }
    void setIgnore(bool ignore);

private:
    int limit_;
    std::int64_t current_ = 0;
    bool ignore_ = false;
};

/// Always locked, or never.
class RestrictionByFlag final : public RadioSignalVO, public virtual IRestriction {
public:
    explicit RestrictionByFlag(bool flag) : flag_(flag) {}

    bool isRestricted() const override { return flag_; }

private:
    bool flag_;
};

/// Locked while all of its members are (AND, so also when empty), or while any is (OR).
class RestrictionList final : public RadioSignalVO, public virtual IRestriction {
public:
    enum Mode { OR, AND };

    explicit RestrictionList(Mode mode) : mode_(mode) {}

    bool isRestricted() const override;

    /// A restriction that is a member already is not added again.
    void add(IRestriction& restriction);
    void clear() { members_.clear(); }

private:
    Mode mode_;
    std::vector<Ref<IRestriction>> members_;
};

}  // namespace kernel
