#pragma once

// A phase is a step of the whole client, such as the start or the way into a fight, that ends when every module which
// takes part has finished. One module opens it with a `BuildPhaseCommand`, each answers with a `PhaseCommand`, and a
// `DisposePhaseCommand` closes it. Only one phase is active at a time.
//
// The templates take the payload type of the command's message, or nothing.

#include "kernel/messages/NoteVO.h"
#include "kernel/messages/names.h"
#include "kernel/phases/PhaseVO.h"
#include "platform/mvc/Command.h"

namespace kernel {

/// The steps of the protocol, which the three kinds of command share. A step out of turn throws.
class BasePhaseCommand {
public:
    /// The active phase, if any.
    static PhaseVO* state();

protected:
    static PhaseVO& verifyPhase();
    static void verifyNoPhase();
    static void open(const mvc::Actor& builder, mvc::CommandClass disposeCommand, const NoteVO& executionNote);
    static void close(const mvc::Actor& builder);
    static void updateProgress(const mvc::Actor& sender);
    static void checkIfComplete(const mvc::Actor& sender);
};

/// A module's part in the active phase.
template <class... Data>
class PhaseCommand : public mvc::Command<Data...>, public BasePhaseCommand {
public:
    void execute(Param<Data>... data) final {
        verifyPhase().registerMember(memberKey());
        const bool isDone = executePhase(data...);
        if (isDone) verifyPhase().unregisterMember(memberKey());
        updateProgress(*this);
        if (isDone) checkIfComplete(*this);
    }

protected:
    /// The name of the module's own scope.
    virtual std::string_view memberKey() const = 0;

    /// Returns whether the module has finished. If not, a later phase command with the same key must say so.
    virtual bool executePhase(Param<Data>... data) = 0;
};

/// Closes the active phase when its last member has finished.
class DisposePhaseCommand : public mvc::Command<>, public BasePhaseCommand {
public:
    void execute() final;

protected:
    virtual void executeBeforDispose() {}

    /// The place for the follow-up message, which may open the next phase at once.
    virtual void executeAfterDispose() {}
};

/// Opens a phase, which `DisposeCommand` will close.
template <class DisposeCommand, class... Data>
class BuildPhaseCommand : public mvc::Command<Data...>, public BasePhaseCommand {
    static_assert(std::is_base_of_v<DisposePhaseCommand, DisposeCommand>);

public:
    void execute(Param<Data>... data) final {
        verifyNoPhase();
        executeBeforeBuild(data...);
        open(*this, mvc::CommandClass::of<DisposeCommand>(), createExecutionNote(data...));
        executeAfterBuild(data...);
        verifyPhase().enableChecks();
        checkIfComplete(*this);
    }

protected:
    /// The message that the members answer.
    virtual NoteVO createExecutionNote(Param<Data>... data) = 0;

    virtual void executeBeforeBuild(Param<Data>...) {}
    virtual void executeAfterBuild(Param<Data>...) {}
};

}  // namespace kernel
