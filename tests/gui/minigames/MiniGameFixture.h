/*
 * Plays the kernel's side of a mini-game, so that a test can take one from its request to its
 * result without a real fight. Data goes in through request, answerUser and placeMonster, which
 * send kernel messages and then let frames run; it comes back through messages, which records the
 * watched notifications, and through infos, which records the floating texts. A game needs both
 * the user and the position of its monster before it starts, and play goes through that whole
 * sequence.
 */
#pragma once

#include "assets/Asset.h"
#include "gui/GUINotifications.h"
#include "gui/components/minigames/BaseMiniGameScreen.h"
#include "gui/view/minigames/MiniGameCommands.h"
#include "kernel/combat/AnimatedCombatInfo.h"
#include "kernel/combat/BattleLog.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/combat/MonsterScreenPositionVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "support/display.h"
#include "support/gui/GuiFixture.h"
#include "support/gui/builtContent.h"

namespace gui::testing {

using kernel::KernelNotifications;

/// Records the floating texts of the fight.
class InfoRecorder final : public kernel::IAnimatedCombatInfoComponent {
public:
    // Keeps the kind as its plain number, so that tests compare it with int(CombatInfoTypeE::GO),
    // and the link, which for the GO is the monster's slot. The other arguments are dropped.
    void addInfo(kernel::CombatInfoTypeE info, const std::string& link, double, const std::vector<std::string>&,
                 double) override {
        infos.emplace_back(info.value(), link);
    }

    std::vector<std::pair<int, std::string>> infos;
};

/// The games' art and texts, a player of the prime side, and a monster in the player's slot that the scene can place.
class MiniGameFixture : public support::GuiFixture {
public:
    // In pixels, not stage points: a game placed by it stands at 200 divided by the stage's
    // content scale.
    static constexpr double MONSTER_X_PIXELS = 200;

    explicit MiniGameFixture(double stageWidth = 446) : GuiFixture(stageWidth) {
        support::installBuiltAtlases(*this, {"minigames", "monsterdetails"});
        assets::Asset::atlasInterest({}, {"assets/{X}/minigames", "assets/{X}/monsterdetails"});
        advance(0);
        for (const auto* bundle : {"miniGames", "battlelog"}) {
            addTexts(bundle, support::builtContentFile("locale/en_US/" + std::string(bundle) + ".properties"));
        }
        // The singleton gets a bare pointer, while the infos member keeps the recorder alive.
        // Members are initialised before this body runs, so the recorder already exists.
        kernel::AnimatedCombatInfo::instance().addComponent(infos.get());
        // The log is shared by the whole process; text left by an earlier test could otherwise
        // satisfy a search in this one.
        kernel::BattleLog::instance().clean();
        monster->presentation = "player_0";
        messages->watch(KernelNotifications::MINI_GAME_RESULT, KernelNotifications::REQUEST_MONSTER_2D_POINT,
                        KernelNotifications::MARK_MINI_TUTORIAL, KernelNotifications::REQUEST_USER);
        // This is the gui's own START_MINI_GAME, the go inside the module, and not the kernel
        // notification of the same name that request sends.
        messages->watchInside(*module, GUINotifications::START_MINI_GAME);
        mapMiniGameCommands(*module);
    }

    // Must run before the members go, or the singleton would keep a pointer to a destroyed
    // recorder.
    ~MiniGameFixture() override { kernel::AnimatedCombatInfo::instance().killComponent(); }

    void request(const std::string& gameId, kernel::DifficultyE difficulty, int seconds, bool withTutorial = false) {
        kernel::StartMiniGameVO vo;
        vo.gameId = gameId;
        vo.difficulty = difficulty;
        vo.combatMonster = monster;
        vo.time = seconds;
        vo.withTutorial = withTutorial;
        messages->sendKernel(KernelNotifications::START_MINI_GAME, vo);
        frames();
    }

    // With a tutorial it has to be called twice, since the popup asks for the user again after the
    // game did.
    void answerUser() {
        messages->sendKernel(KernelNotifications::RESPONSE_USER, user.get());
        frames();
    }

    void placeMonster(const std::string& slot = "player_0") {
        kernel::MonsterScreenPositionVO position;
        position.screenName = slot;
        position.point = {MONSTER_X_PIXELS, 0};
        messages->sendKernel(KernelNotifications::RESPONSE_MONSTER_2D_POINT, position);
        frames();
    }

    /// From the request to the running game: user, position, go, and the second before the start.
    template <class Screen>
    Screen& play(const std::string& gameId, kernel::DifficultyE difficulty, int seconds) {
        request(gameId, difficulty, seconds);
        answerUser();
        placeMonster();
        // The countdown begins a second after the GO, so play returns with about the full time
        // left: after play with 4 seconds, advance(4000) ends the game.
        advance(1000);
        frames();
        auto* screen = find<Screen>();
        // Throws because the ASSERT macros work only in functions that return void.
        if (!screen) throw std::runtime_error("no game on the interaction layer");
        return *screen;
    }

    void tapScreen() {
        support::tap({stage->stageWidth() / 2, stage->stageHeight() - 10});
        frames();
    }

    // Holds one entry for each report, in the order sent, so its size also shows a result that was
    // reported twice or not at all.
    std::vector<double> results() const {
        std::vector<double> found;
        for (const auto& vo : messages->payloads(KernelNotifications::MINI_GAME_RESULT)) found.push_back(vo.result);
        return found;
    }

    // The order of these fields matters: user is built from person and monster from record, so
    // each source must be declared first.
    Ref<kernel::PersonVO> person = make<kernel::PersonVO>("7", "Kira", runtime::Xml{}, true);
    Ref<kernel::UserVO> user = make<kernel::UserVO>(*person);
    Ref<kernel::MonsterVO> record = make<kernel::MonsterVO>("m1", "m_fire", kernel::OwnershipE::USER);
    Ref<kernel::CombatMonsterVO> monster = make<kernel::CombatMonsterVO>(*record);
    Ref<InfoRecorder> infos = make<InfoRecorder>();
};

}  // namespace gui::testing
