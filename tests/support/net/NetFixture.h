#pragma once

#include "kernel/interfaces/INetTransmitter.h"
#include "net/NetModule.h"
#include "support/kernel/KernelFixture.h"
#include "support/kernel/MessageRecorder.h"
#include "support/server/TestServer.h"

namespace support {

/// The network monitor, as far as the net module asks it: the test says whether there is a network.
class NetStatusStandIn final : public kernel::INetTransmitter {
public:
    void status() override { onStatus.execute(hasNet_, wlan); }
    void initialize(display::Container&) override {}
    void addInteraction(const std::string&) override {}
    void removeInteraction(const std::string&) override {}
    bool hidden() const override { return false; }
    void setHidden(bool) override {}
    bool hasNet() const override { return hasNet_; }
    bool hasCSV(const std::string& id) const override { return lists::contains(installedLists, id); }
    bool avoidWlan() const override { return avoidWlan_; }
    void setAvoidWlan(bool avoidWlan) override { avoidWlan_ = avoidWlan; }
    void setBackground(bool) override {}

    /// Changes the network, which the monitor reports at once.
    void change(bool hasNet, bool hasWlan) {
        hasNet_ = hasNet;
        wlan = hasWlan;
        status();
    }

    std::vector<std::string> installedLists;
    bool wlan = true;

private:
    bool hasNet_ = true;
    bool avoidWlan_ = false;
};

/// The net module against the dev server, with the whole built content installed and a signed-in client. The test
/// plays the other modules: it opens the start-up phase and reports the content download.
class NetFixture : public KernelFixture {
public:
    NetFixture();
    ~NetFixture() override;

    /// Signs in whoever the server has prepared, and opens the start-up phase, in which the net module asks for the
    /// player's state.
    void startUp(const std::string& affiliate = "android");
    /// Reports the content download as finished, as the download view would.
    void finishDownload();
    /// Starts up, finishes the download and waits for the end of the phase.
    void startUpCompletely(const std::string& affiliate = "android");

    template <class P>
    P& proxy() const {
        return net->proxy<P>();
    }

    TestServer server{*this};
    Ref<NetStatusStandIn> monitor = make<NetStatusStandIn>();
    Ref<MessageRecorder> messages = make<MessageRecorder>();
    Ref<net::NetModule> net;
};

}  // namespace support
