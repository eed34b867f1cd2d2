#include "platform/gpu/PageBudget.h"

#include <algorithm>
#include <vector>

namespace gpu {

namespace {

struct Holding {
    Weak<Object> page;
    std::size_t bytes = 0;
    std::uint64_t lastFrame = 0;
    Callback<> letGo;
};

struct Ledger {
    std::vector<Holding> holdings;
    std::uint64_t frame = 1;
    std::size_t limit = PageBudget::BYTES;

    /// A page that is gone holds nothing; one that was only let go of counts until it is deleted.
    void forgetDeleted() {
        std::erase_if(holdings, [](const Holding& holding) { return !holding.page; });
    }

    Holding* find(const Object& page) {
        const auto found =
            std::ranges::find_if(holdings, [&](const Holding& holding) { return holding.page == &page; });
        return found == holdings.end() ? nullptr : &*found;
    }

    std::size_t held() const {
        std::size_t sum = 0;
        for (const Holding& holding : holdings) sum += holding.bytes;
        return sum;
    }

    /// The holding to let go of next: one that can decode again and was not drawn in this frame, the least lately.
    Holding* nextToLetGo(const Object& asking) {
        Holding* oldest = nullptr;
        for (Holding& holding : holdings) {
            const bool eligible =
                holding.page != &asking && holding.bytes > 0 && holding.letGo && holding.lastFrame < frame;
            if (eligible && (!oldest || holding.lastFrame < oldest->lastFrame)) oldest = &holding;
        }
        return oldest;
    }
};

Ledger ledger;
const core::OnReset forgetLedger([] { ledger = {}; });

}  // namespace

bool PageBudget::reserve(Object& page, std::size_t bytes, const Callback<>& letGo) {
    ledger.forgetDeleted();
    if (Holding* own = ledger.find(page)) own->bytes = 0;
    while (ledger.held() + bytes > ledger.limit) {
        Holding* next = ledger.nextToLetGo(page);
        if (!next) break;
        const Callback<> free = next->letGo;
        next->bytes = 0;
        // Letting go may release other pages, so the ledger is looked at afresh after it.
        free();
    }
    const bool room = ledger.held() + bytes <= ledger.limit;
    Holding* own = ledger.find(page);
    if (!own) {
        ledger.holdings.push_back({.page = &page});
        own = &ledger.holdings.back();
    }
    own->bytes = room ? bytes : 0;
    own->lastFrame = ledger.frame;
    own->letGo = letGo.weak();
    return room;
}

bool PageBudget::fits(std::size_t bytes) {
    ledger.forgetDeleted();
    return ledger.held() + bytes <= ledger.limit;
}

void PageBudget::use(Object& page) {
    if (Holding* own = ledger.find(page)) own->lastFrame = ledger.frame;
}

void PageBudget::release(Object& page) {
    std::erase_if(ledger.holdings, [&](const Holding& holding) { return holding.page == &page; });
}

void PageBudget::endFrame() {
    ++ledger.frame;
}

std::size_t PageBudget::held() {
    ledger.forgetDeleted();
    return ledger.held();
}

void PageBudget::limitTo(std::size_t bytes) {
    ledger.limit = bytes;
}

}  // namespace gpu
