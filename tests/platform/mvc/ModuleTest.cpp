/*
 * Modules that share the kernel scope send each other messages, and commands, a mediator and a
 * proxy write what reaches them to the global list `heard`. The tests compare that list with the
 * exact order expected, so both the position and the absence of an entry count. The fixture
 * empties it after each test. Garbage is collected explicitly where a test checks that an object
 * has been let go.
 */
#include <gmock/gmock.h>

#include "platform/mvc/Command.h"
#include "platform/mvc/Mediator.h"
#include "platform/mvc/Module.h"
#include "platform/mvc/Proxy.h"

namespace {

using testing::ElementsAre;

constexpr Message<std::string> GREET{"GREET"};
constexpr Message<> PING{"PING"};

std::vector<std::string> heard;
Event<> answer;

class GreetCommand final : public mvc::Command<std::string> {
    void execute(const std::string& word) override { heard.push_back(module().name() + " " + word); }
};

// Nothing but the binding to `answer` holds this command once execute() has returned. onAnswered()
// removes that binding, which lets the command be collected and keeps it from answering twice.
class PatientCommand final : public mvc::Command<> {
    void execute() override { answer.add(bind(this, &PatientCommand::onAnswered)); }
    void onAnswered() {
        answer.remove(bind(this, &PatientCommand::onAnswered));
        sendKernel(GREET, "late");
    }
};

struct Panel : Object {
    Callback<std::string> onGreeting;
};

class PanelMediator final : public mvc::Mediator<Panel> {
    void onRegister() override { addKernelHandler(GREET, bind(this, &PanelMediator::onGreet)); }
    void onGreet(const std::string& word) {
        // Logged before the callback runs, so that whatever the callback sends shows up after this
        // entry.
        heard.push_back("panel " + word);
        view().onGreeting(word);
    }
};

class CounterProxy final : public mvc::Proxy {
    void onRegister() override { heard.push_back("registered"); }
    void onRemove() override { heard.push_back("removed"); }
};

class Modules : public testing::Test {
protected:
    ~Modules() override {
        // The list is global and would otherwise carry entries over into the next test.
        heard.clear();
        core::resetStatics();
    }

    static mvc::Module& joined(const std::string& name, mvc::ScopeRights rights = {}) {
        const auto module = make<mvc::Module>(name);
        module->joinScope(mvc::KERNEL_SCOPE, rights);
        return *module;
    }

    mvc::Module& first = joined("first");
    mvc::Module& second = joined("second");
    Ref<Panel> panel = make<Panel>();
};

TEST_F(Modules, DeliverInMappingOrderAcrossModulesAndReentrantly) {
    second.mapKernel<GreetCommand>(GREET);
    first.mediate<PanelMediator>(*panel);
    first.mapKernel<GreetCommand>(GREET);
    panel->onGreeting = unowned([&](const std::string& word) {
        // The check for "outer" ends the recursion, since the inner greeting comes back to this
        // same callback.
        if (word == "outer") first.sendKernel(GREET, "inner");
    });

    first.sendKernel(GREET, "outer");
    // The inner greeting is delivered in full from within the panel's handler, so "first inner"
    // comes before "first outer", which was still waiting its turn.
    EXPECT_THAT(
        heard, ElementsAre("second outer", "panel outer", "second inner", "panel inner", "first inner", "first outer"));
}

TEST_F(Modules, WhatIsMappedDuringADeliveryMissesItAndWhatIsUnmappedIsSkipped) {
    first.mediate<PanelMediator>(*panel);
    first.mapKernel<GreetCommand>(GREET);
    // Runs while "one" is being delivered: the first module's command has not had its turn and is
    // skipped, and the second module's new one waits until "two".
    panel->onGreeting = unowned([&] {
        first.unmediate(*panel);
        first.unmapKernel(GREET);
        second.mapKernel<GreetCommand>(GREET);
    });

    first.sendKernel(GREET, "one");
    first.sendKernel(GREET, "two");
    EXPECT_THAT(heard, ElementsAre("panel one", "second two"));
    core::collectGarbage();
    // Taking the panel away from its mediator left nothing that keeps the mediator alive.
    EXPECT_EQ(core::liveObjectsByClass()["PanelMediator"], 0);
}

TEST_F(Modules, LocalAndScopedMessagesAreApartAndRightsAreKept) {
    mvc::Module& deaf = joined("deaf", {.receive = false});
    mvc::Module& mute = joined("mute", {.send = false});
    first.map<GreetCommand>(GREET);
    second.map<GreetCommand>(GREET);
    deaf.mapKernel<GreetCommand>(GREET);
    mute.mapKernel<GreetCommand>(GREET);

    // A local message stays inside its module: the second module maps the same name and hears
    // nothing.
    first.send(GREET, "local");
    deaf.sendKernel(GREET, "scoped");
    // Sending without the right is dropped silently, not thrown.
    mute.sendKernel(GREET, "forbidden");
    EXPECT_THAT(heard, ElementsAre("first local", "mute scoped"));
}

TEST_F(Modules, ACommandOutlivesExecuteWhileACallbackIsBoundToIt) {
    first.map<PatientCommand>(PING);
    second.mapKernel<GreetCommand>(GREET);
    first.send(PING);
    // Collected between the request and the answer, when only the bound callback can keep the
    // command alive.
    core::collectGarbage();

    answer.emit();
    EXPECT_THAT(heard, ElementsAre("second late"));
    core::collectGarbage();
    EXPECT_EQ(core::liveObjectsByClass()["PatientCommand"], 0);
}

TEST_F(Modules, NotesAndRunTimeNamesReachTheirCommandWithACheckedPayload) {
    // The name is put together at run time, so its characters lie elsewhere than those of GREET.
    // The refusal of the second mapping shows that names are compared by content.
    first.mapKernel<GreetCommand>(Message<std::string>(std::string("GR") + "EET"));
    EXPECT_THROW(first.mapKernel<GreetCommand>(GREET), std::logic_error);

    const mvc::Note note(GREET, "kept");
    second.sendScope(mvc::KERNEL_SCOPE, note);
    // Runs the command at once, with no mapping in the second module.
    second.run<GreetCommand>("direct");
    EXPECT_THAT(heard, ElementsAre("first kept", "second direct"));
    // The name matches a mapped message but the payload is an int, not a string, which is refused
    // before any command runs.
    EXPECT_THROW(second.sendKernel(Message<int>("GREET"), 1), std::logic_error);
}

TEST_F(Modules, ProxiesBelongToOneModule) {
    const CounterProxy& counter = first.mapProxy<CounterProxy>();
    EXPECT_EQ(&first.proxy<CounterProxy>(), &counter);
    // findProxy() answers null for a missing proxy, where proxy() throws.
    EXPECT_EQ(second.findProxy<CounterProxy>(), nullptr);

    // Disposing of the module calls the proxy's onRemove() and makes later lookups fail.
    first.dispose();
    EXPECT_THROW(first.proxy<CounterProxy>(), std::logic_error);
    EXPECT_THAT(heard, ElementsAre("registered", "removed"));
}

}  // namespace
