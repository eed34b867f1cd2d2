#pragma once

#include "domain/Reply.h"
#include "domain/codec.h"
#include "domain/fwd.h"
#include "domain/proto/backpack.pb.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "support/kernel/KernelFixture.h"
#include "support/kernel/MessageRecorder.h"

namespace support {

class TestServer;

/// The net module's state proxies over configuration files that the test writes into the package, for a player on
/// the PRIME side with empty teams. Write the files, then `start()`; `connect` adds the service facades.
class NetStateFixture : public KernelFixture {
protected:
    NetStateFixture();
    ~NetStateFixture() override;

    /// `path` as below "xml/" and without ".xml", as in "monsters/Cindercub".
    void writeXml(const std::string& path, const std::string& content) const;
    /// A monster file with the four attributes.
    void writeMonster(const std::string& sku, const std::string& element = "fire", const std::string& rarity = "rare",
                      const std::string& type = {}, int sortKey = 1) const;

    void start();
    /// Has the facades talk to the server, as the signed-in client.
    void connect(TestServer& server);
    /// Has the facades hand their calls to `calls`, and answer each at once with `answer`: by default a result of
    /// SUCCESS, or an empty reply of the type that the call expects.
    void fakeServer();

    struct SentCall {
        /// As in "MonsterService/changeEquipment".
        std::string name;
        std::string request;
    };

    template <class Request>
    std::vector<Request> requestsTo(const std::string& name) const {
        std::vector<Request> found;
        for (const auto& call : calls) {
            if (call.name == name) found.push_back(domain::decode<Request>(call.request));
        }
        return found;
    }
    /// Lets the loads complete.
    void settle() { advance(0); }

    template <class P>
    P& get() const {
        return net->proxy<P>();
    }

    /// A monster message as the server sends it.
    static domain::Monster dto(const std::string& id, const std::string& sku, int level = 1, double health = 100);

    Ref<kernel::PersonVO> person = make<kernel::PersonVO>("7", "Kira", runtime::Xml{}, true);
    Ref<kernel::UserVO> user = make<kernel::UserVO>(*person);
    Ref<mvc::Module> net;
    Ref<MessageRecorder> messages = make<MessageRecorder>();
    std::vector<SentCall> calls;
    std::function<domain::Reply(const std::string& name)> answer;
};

}  // namespace support
