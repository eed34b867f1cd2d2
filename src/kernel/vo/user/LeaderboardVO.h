#pragma once

#include "kernel/vo/user/PersonVO.h"

namespace kernel {

/// One row of the leaderboard.
class LeaderboardVO final : public IDestructible {
public:
    LeaderboardVO(PersonVO& person, std::string country, int current, int previous)
        : person_(person), country_(std::move(country)), current_(current), previous_(previous) {}

    /// In the player's own row, the player's own person.
    PersonVO& person() const { return *person_; }
    /// In lower case.
    const std::string& country() const { return country_; }
    /// The rank, counted from 1.
    int current() const { return current_; }
    /// The rank in the previous period.
    int previous() const { return previous_; }

    void destructor() override {
        if (!person_->isUser()) person_->destructor();
    }

private:
    Ref<PersonVO> person_;
    std::string country_;
    int current_;
    int previous_;
};

}  // namespace kernel
