#pragma once

#include <string>

#include "kernel/Signal.h"

namespace kernel {

/// A pack of premium currency that the device's store sells for money.
class BillingProductVO final : public virtual Object {
public:
    /// A purchase is running.
    bool collecting() const { return collecting_; }
    void setCollecting(bool collecting) {
        if (collecting == collecting_) return;
        collecting_ = collecting;
        onChange.execute();
    }

    // As the store describes it.
    std::string id;
    std::string title;
    std::string description;
    double price = numbers::NOT_SET;
    std::string priceString;
    std::string currencyCode;
    std::string currencySymbol;
    std::string countryCode;
    std::string locale;
    std::string source;
    std::string type;

    /// The premium currency in the pack.
    int amount = 0;
    /// `amount / price`
    double conversion = numbers::NOT_SET;
    /// By how many percent its conversion beats that of the worst pack.
    int dealAmount = 0;
    bool bestDeal = false;
    /// The texture of its picture.
    std::string asset;

    /// `collecting` has changed.
    Signal<> onChange;

private:
    bool collecting_ = false;
};

}  // namespace kernel
