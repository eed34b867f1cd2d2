/*
 * Drives a phase from its opening to its follow-up message. INIT_COMBAT runs Begin, whose note
 * PHASE_COMBAT_INIT calls the members; once all have finished, Finish sends COMBAT_START. The
 * shell records progress and the follow-up, so the tests can count how often a phase ended.
 * Opening a phase while another is running is an error.
 */
#include "kernel/messages/KernelNotifications.h"
#include "kernel/phases/PhaseCommands.h"
#include "support/kernel/KernelFixture.h"
#include "support/kernel/MessageRecorder.h"

namespace kernel {
namespace {

using testing::ElementsAre;
using K = KernelNotifications;

class Finish final : public DisposePhaseCommand {
    void executeAfterDispose() override { sendKernel(K::COMBAT_START); }
};

class Begin final : public BuildPhaseCommand<Finish> {
    NoteVO createExecutionNote() override { return NoteVO::kernel(K::PHASE_COMBAT_INIT); }
};

// DONE decides whether the member finishes as soon as it is called or leaves the phase waiting.
template <bool DONE>
class Member final : public PhaseCommand<> {
    // The key is the module's name, so Member<false> and Member<true> run on one module count as
    // the same member.
    std::string_view memberKey() const override { return module().name(); }
    bool executePhase() override { return DONE; }
};

class PhaseTest : public support::KernelFixture {
protected:
    PhaseTest() {
        shell->watch(K::RESPONSE_PHASE_PROGRESS, K::COMBAT_START);
        shell->mapKernel<Begin>(K::INIT_COMBAT);
    }

    template <bool DONE>
    mvc::Module& addMember(const std::string& name) {
        const auto module = make<mvc::Module>(name);
        module->joinScope(ScopeNames::SCOPE_KERNEL);
        module->mapKernel<Member<DONE>>(K::PHASE_COMBAT_INIT);
        return *module;
    }

    Ref<support::MessageRecorder> shell = make<support::MessageRecorder>();
};

TEST_F(PhaseTest, EndsWhenItsLastMemberHasFinished) {
    addMember<true>("quick");
    const auto& slow = addMember<false>("slow");
    shell->sendKernel(K::INIT_COMBAT);
    // The slow member keeps the phase open, which makes a second opening fail.
    EXPECT_THROW(shell->sendKernel(K::INIT_COMBAT), std::logic_error);
    shell->sendKernel(K::REQUEST_PHASE_PROGRESS);
    EXPECT_EQ(shell->count(K::COMBAT_START), 0);

    // Finishes the member that Member<false> had left open; a new key would have added a third
    // member instead.
    slow.run<Member<true>>();
    shell->sendKernel(K::REQUEST_PHASE_PROGRESS);
    // The first 1 is reported while "quick" is the only member known. It must not end the phase,
    // and the value falls to 0.5 when "slow" joins.
    EXPECT_THAT(shell->payloads(K::RESPONSE_PHASE_PROGRESS), ElementsAre(1, 0.5, 0.5, 0.5, 1));
    EXPECT_EQ(shell->count(K::COMBAT_START), 1);
    EXPECT_THROW(slow.run<Member<true>>(), std::logic_error);
}

TEST_F(PhaseTest, EndsOnceWhenNobodyOrEverybodyFinishesAtOnce) {
    shell->sendKernel(K::INIT_COMBAT);
    EXPECT_THAT(shell->payloads(K::RESPONSE_PHASE_PROGRESS), ElementsAre(0));
    addMember<true>("one");
    addMember<true>("two");
    shell->sendKernel(K::INIT_COMBAT);
    // One end comes from the phase without members and one from the phase with two. The first
    // member finishing before the second is called must not add another.
    EXPECT_EQ(shell->count(K::COMBAT_START), 2);
}

TEST_F(PhaseTest, TheFollowUpMessageMayOpenTheNextPhase) {
    struct BeginAgain final : mvc::Command<> {
        void execute() override {
            // Without unmapping itself first, the command would answer the second COMBAT_START
            // with yet another phase, endlessly.
            unmapKernel(K::COMBAT_START);
            sendKernel(K::INIT_COMBAT);
        }
    };
    shell->mapKernel<BeginAgain>(K::COMBAT_START);
    // The first phase must be closed before its follow-up goes out, or the nested opening would
    // throw.
    shell->sendKernel(K::INIT_COMBAT);
    EXPECT_EQ(shell->count(K::COMBAT_START), 2);
    EXPECT_FALSE(BasePhaseCommand::state());
}

TEST_F(PhaseTest, ANoteIsSentOnItsOwnScopeWithItsPayload) {
    shell->watch(K::STORY_MAP_BOSS_ACCOMPLISHED);
    // The shell watches the kernel scope, so the 7 sent on the local scope does not show up among
    // the payloads.
    NoteVO::local(K::STORY_MAP_BOSS_ACCOMPLISHED, 7).send(*shell);
    const auto note = NoteVO::kernel(K::storyTrigger("MAP_BOSS_ACCOMPLISHED"), std::string("1_1_1"));
    note.send(*shell);
    EXPECT_THAT(shell->payloads(K::STORY_MAP_BOSS_ACCOMPLISHED), ElementsAre(TriggerValue("1_1_1")));
    EXPECT_EQ(note.toString(), "STORY=MAP_BOSS_ACCOMPLISHED [SCOPE_KERNEL]");
}

}  // namespace
}  // namespace kernel
