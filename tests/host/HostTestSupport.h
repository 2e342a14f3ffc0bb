/*
 * Gives tests a text slot they can set through a command and read back. One class, TestText, plays
 * two parts: as the persistent slot on the workspace, document and spline item bosses, and as the
 * argument carried by the command bosses. RunSetText fills the command's own slot, sets the
 * targets and processes it; Do then copies that text to the targets. With
 * HOST_TEST_NO_REGISTRATION defined, only the types, IDs and resources remain.
 */
#pragma once
// Small plug-in parts for the host's tests: a persistent text slot, the command that sets it, and
// the classes that carry them. A test registers them as a library of its own.

#include "CmdUtils.h"
#include "Command.h"
#include "CPMUnknown.h"
#include "ErrorUtils.h"
#include "HostApp.h"
#include "IPMStream.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"

#include <string>

constexpr PluginID kTestPluginID{0x99000};
constexpr PMIID IID_ITESTTEXT{0x99001};
constexpr ImplementationID kTestTextPersistImpl{0x99001};
constexpr ImplementationID kTestTextImpl{0x99002};
constexpr ImplementationID kTestSetTextCmdImpl{0x99003};
constexpr ClassID kTestSetTextCmdBoss{0x99001};
constexpr ClassID kTestAutoUndoCmdBoss{0x99002};
constexpr ImplementationID kTestAutoUndoCmdImpl{0x99004};

class ITestText : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ITESTTEXT.value };
    virtual std::u16string Get() const = 0;
    virtual void Set(const std::u16string& text) = 0;
};

class TestText : public CPMUnknown<ITestText> {
public:
    explicit TestText(Boss* boss) : CPMUnknown<ITestText>(boss) {}
    std::u16string Get() const override { return text_; }
    void Set(const std::u16string& text) override {
        // Setting the text already held returns before PreDirty, so it does not count as a change.
        if (text == text_) return;
        // Comes before the assignment, while text_ still holds the old value.
        PreDirty();
        text_ = text;
    }
    void ReadWrite(IPMStream* stream, ImplementationID) { stream->XferWideString(text_); }

private:
    std::u16string text_;
};

// Sets the command's text on every target; the text "fail" fails after changing the first target.
class TestSetTextCmd : public Command {
public:
    explicit TestSetTextCmd(Boss* boss) : Command(boss) {}

protected:
    void Do() override {
        InterfacePtr<ITestText> data(this, IID_ITESTTEXT);
        const UIDList& items = GetItemList();
        // Targets without the text interface are skipped, but "fail" still stops the loop at the
        // first item. With an empty list the body never runs, so even "fail" sets no error.
        for (int32_t i = 0; i < items.Length(); ++i) {
            InterfacePtr<ITestText> target(items.GetRef(i), IID_ITESTTEXT);
            if (target) target->Set(data->Get());
            if (data->Get() == u"fail") {
                ErrorUtils::PMSetGlobalErrorCode(kFailure);
                return;
            }
        }
    }
    void DoNotify() override { ++notified; }
    PMString* CreateName() override { return new PMString("kTestSetTextKey"); }

public:
    // One counter for all instances, TestAutoUndoCmd's included. Nothing here resets it, so
    // compare it before and after a run.
    static inline int notified = 0;
};

// Inherits Do and the counter; only the undoability differs.
class TestAutoUndoCmd : public TestSetTextCmd {
public:
    explicit TestAutoUndoCmd(Boss* boss) : TestSetTextCmd(boss) { SetUndoability(kAutoUndo); }
};

// The first list defines the two command bosses, the second adds the persistent slot to bosses
// defined elsewhere. The static keeps the returned reference valid.
inline const PlugInResources& TestResources() {
    static const PlugInResources resources{
        {{kTestSetTextCmdBoss, {{IID_ICOMMAND, kTestSetTextCmdImpl}, {IID_ITESTTEXT, kTestTextImpl}}},
         {kTestAutoUndoCmdBoss, {{IID_ICOMMAND, kTestAutoUndoCmdImpl}, {IID_ITESTTEXT, kTestTextImpl}}}},
        {{kWorkspaceBoss, {{IID_ITESTTEXT, kTestTextPersistImpl}}},
         {kDocBoss, {{IID_ITESTTEXT, kTestTextPersistImpl}}},
         {kSplineItemBoss, {{IID_ITESTTEXT, kTestTextPersistImpl}}}},
        {{"kTestSetTextKey", "Set Text"}},
        {},
    };
    return resources;
}

#ifndef HOST_TEST_NO_REGISTRATION
// The test program's own registration list.
using TestTextPersist = TestText;
// The alias gives the same class a second name for its persistent registration.
CREATE_PERSIST_PMINTERFACE(TestTextPersist, kTestTextPersistImpl);
CREATE_PMINTERFACE(TestText, kTestTextImpl);
CREATE_PMINTERFACE(TestSetTextCmd, kTestSetTextCmdImpl);
CREATE_PMINTERFACE(TestAutoUndoCmd, kTestAutoUndoCmdImpl);

inline void RegisterTestLibrary(HostApp& app) {
    app.AddLibrary(kTestPluginID, PlugInRegistrationList(), TestResources());
}

inline std::u16string TextOf(const UIDRef& ref) {
    InterfacePtr<ITestText> text(ref, IID_ITESTTEXT);
    return text ? text->Get() : u"<none>";
}

// Changes the slot without a command; ref must have the text interface.
inline void SetTextDirectly(const UIDRef& ref, const std::u16string& value) {
    InterfacePtr<ITestText> text(ref, IID_ITESTTEXT);
    text->Set(value);
}

// Runs the set-text command on the targets; returns the error code.
inline ErrorCode RunSetText(const UIDList& targets, const std::u16string& value, ClassID cls = kTestSetTextCmdBoss) {
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(cls));
    InterfacePtr<ITestText> data(cmd, IID_ITESTTEXT);
    // Do reads this slot, so it has to be filled before the command is processed.
    data->Set(value);
    cmd->SetItemList(targets);
    return CmdUtils::ProcessCommand(cmd.get());
}
#endif
