/*
 * Keeps the one active phase in a pointer that all phase commands share, and moves it through its
 * steps. Opening creates the phase and sends the note that the members answer. Once the last of
 * them has finished, PHASE_DONE runs the mapped dispose command, which closes the phase.
 */
#include "kernel/phases/PhaseCommands.h"

#include <stdexcept>

#include "kernel/messages/KernelNotifications.h"

namespace kernel {
namespace {

Ref<PhaseVO> activePhase;
const core::OnReset forgetPhase([] { activePhase.reset(); });

class PhaseProgressCommand final : public mvc::Command<>, public BasePhaseCommand {
public:
    // A progress request outside a phase is ignored here, since updateProgress would throw.
    void execute() override {
        if (state()) updateProgress(*this);
    }
};

}  // namespace

PhaseVO* BasePhaseCommand::state() {
    return activePhase;
}

PhaseVO& BasePhaseCommand::verifyPhase() {
    if (activePhase) return *activePhase;
    throw std::logic_error(
        "Using a phase command without a phase state is not allowed! "
        "Are you executing a phase command outside of a phase?");
}

void BasePhaseCommand::verifyNoPhase() {
    if (activePhase) throw std::logic_error("Building a phase while another phase is active is not allowed!");
}

// The dispose command is mapped before the note goes out. Members that finish while it is being
// sent cannot end the phase, because its checks are still off.
void BasePhaseCommand::open(const mvc::Actor& builder, mvc::CommandClass disposeCommand, const NoteVO& executionNote) {
    activePhase = make<PhaseVO>();
    builder.mapScope(ScopeNames::SCOPE_KERNEL, KernelNotifications::PHASE_DONE, disposeCommand);
    builder.mapKernel<PhaseProgressCommand>(KernelNotifications::REQUEST_PHASE_PROGRESS);
    executionNote.send(builder);
    updateProgress(builder);
}

void BasePhaseCommand::close(const mvc::Actor& builder) {
    builder.unmapKernel(KernelNotifications::PHASE_DONE);
    builder.unmapKernel(KernelNotifications::REQUEST_PHASE_PROGRESS);
    activePhase.reset();
}

void BasePhaseCommand::updateProgress(const mvc::Actor& sender) {
    sender.sendKernel(KernelNotifications::RESPONSE_PHASE_PROGRESS, verifyPhase().progress());
}

// A phase that nobody joined counts as complete (0 of 0), so it closes as soon as it is built.
void BasePhaseCommand::checkIfComplete(const mvc::Actor& sender) {
    if (verifyPhase().isComplete()) sender.sendKernel(KernelNotifications::PHASE_DONE);
}

// The first hook still sees the phase through state(); the second runs after it is gone, so
// verifyNoPhase lets a new one open there.
void DisposePhaseCommand::execute() {
    if (!state()) throw std::logic_error("Disposing a phase without an active phase is not allowed!");
    executeBeforDispose();
    close(*this);
    executeAfterDispose();
}

}  // namespace kernel
