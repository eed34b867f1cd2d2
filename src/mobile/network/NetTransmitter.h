#pragma once

#include <map>
#include <set>

#include "kernel/interfaces/INetTransmitter.h"
#include "kernel/utils/Retry.h"
#include "platform/runtime/EventLoop.h"

namespace native {
struct Alert;
}
namespace runtime {
class Load;
}

namespace mobile {

class NetStatusIcon;

/// The network monitor. A call that takes 4 seconds brings an icon; after 9 seconds without a network, a dialog comes
/// and the queue of server calls stops until the network returns or the player asks to retry.
class NetTransmitter final : public kernel::INetTransmitter {
public:
    /// Needs the HUD atlas.
    NetTransmitter();

    void status() override;
    void initialize(display::Container& uiRoot) override;
    void addInteraction(const std::string& key) override;
    void removeInteraction(const std::string& key) override;
    bool hidden() const override;
    void setHidden(bool hidden) override;
    bool hasNet() const override { return hasNet_; }
    bool hasCSV(const std::string& id) const override;
    bool avoidWlan() const override { return avoidWlan_; }
    void setAvoidWlan(bool avoidWlan) override { avoidWlan_ = avoidWlan; }
    void setBackground(bool background) override;

private:
    /// A probe that fails is made again every four seconds until one is answered.
    static constexpr kernel::Retry::Schedule PROBE_RETRIES{.firstWaitMs = 4'000, .longestWaitMs = 4'000};

    void buildDialog();
    void readNetworkInfo();
    void transmit(bool hasNet);

    void testConnection();
    void onProbeAnswered(runtime::Load& probe);
    void onProbeFailed();

    void markSlow(const std::string& key);
    void startMissingNetTimers();
    void cancelMissingNetTimers();
    void startBadInteraction();
    void stopBadInteraction();
    void addDialog();
    void removeDialog();
    void onDialogClosed(int option);

    Ref<NetStatusIcon> icon_;
    Ref<native::Alert> dialog_;
    Weak<display::Container> uiRoot_;
    Ref<runtime::Load> probe_;

    bool hasNet_ = true;
    bool hasWlan_ = false;
    bool avoidWlan_ = false;
    bool dialogOnStage_ = false;
    /// The calls on the wire, each with the timer that marks it slow.
    std::map<std::string, runtime::Timer> interactions_;
    std::set<std::string> badInteractions_;
    runtime::Timer dialogTimeout_;
    runtime::Timer iconTimeout_;
    kernel::Retry probeRetries_{PROBE_RETRIES};
};

}  // namespace mobile
