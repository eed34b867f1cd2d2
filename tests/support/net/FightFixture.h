#pragma once

#include "devserver/Game.h"
#include "support/kernel/KernelFixture.h"
#include "support/kernel/MessageRecorder.h"
#include "support/net/FightStage.h"
#include "support/server/TestServer.h"

namespace net {
class NetModule;
}

namespace impact {
class ImpactModule;
}

namespace support {

/// Fights of the real net and impact modules against the dev server, with the built content in the package and a
/// `FightStage` in place of the shell, the engine and the screens.
///
///     startAs(players::afterTutorial);
///     enter("s_1_1_2");
///     ASSERT_TRUE(fightToTheEnd());
class FightFixture : public KernelFixture {
protected:
    FightFixture();
    ~FightFixture() override;

    /// Prepares the player on the server, then starts the two modules until the player's state is there.
    void startAs(const devserver::Game::Setup& player);
    /// Ends the run as a killed process would, and starts the client again for the same player. `beforeStart` sets up
    /// what the device keeps.
    void restartClient(const std::function<void()>& beforeStart = {});
    /// Chooses the location, as the grouping screen does, and goes into the fight. `kindId` is as in "s_1_1_2".
    void enter(const std::string& kindId, bool asTutorial = false);
    /// Fights the same location again, as the combat-over screen's button does.
    void fightAgain(const std::string& kindId);
    /// Runs until the fight is over and the server has judged it.
    [[nodiscard]] bool fightToTheEnd();

    template <class P>
    P& netProxy() const {
        return messagesOfNet().template proxy<P>();
    }

    kernel::CombatDataVO& fight() const { return *stage->fight(); }

    /// The player's item with its rules of use, as the combat screen's item panel has it.
    kernel::FunctionalItemVO& item(const std::string& id);
    /// The use of that item by the player's active monster.
    FightStage::Move use(const std::string& id);

    TestServer server{*this};
    Ref<MessageRecorder> messages = make<MessageRecorder>();
    Ref<net::NetModule> net;
    Ref<impact::ImpactModule> impact;
    Ref<FightStage> stage;

    /// Adds the modules that stand between the impact module and the screens, and tells whether the engine is among
    /// them; by default the stage plays the engine's part.
    virtual bool addSceneModules() { return false; }

private:
    void startClient();
    const mvc::Module& messagesOfNet() const;
    kernel::CombatLocationVO& location(const std::string& kindId);
};

}  // namespace support
