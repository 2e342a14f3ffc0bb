#pragma once
// The set-data command of a record kept on page items or pages: it checks every target before it
// changes any, so that a target without the data interface leaves all of them as they were, and
// announces the change on the document's workspace and to the document's observers.

#include "Command.h"
#include "HostSession.h"
#include "IDocumentNotifyUtils.h"
#include "inVORNCommandSupport.h"
#include "dtpLog.h"

// The host's change of a document's page items, announced to its observers.
constexpr ClassID kinVORNPageItemsChangedMessage{0x2ccf};
constexpr PMIID kinVORNPageItemsProtocol{0x2c1f};

struct inVORNSetRecordCmdTraits {
    const char* nameKey;
    ClassID commandClass;
    // The names the software assertions report.
    const char* commandDataName;
    const char* targetDataName;
};

template <class Interface>
class inVORNSetRecordCmd : public Command {
public:
    inVORNSetRecordCmd(Boss* boss, const inVORNSetRecordCmdTraits& traits) : Command(boss), fTraits(traits) {}

protected:
    void Do() override {
        const UIDList& items = GetItemList();
        if (!checkItemList(items, "empty item list\n")) return;
        InterfacePtr<Interface> data(this, PMIID(Interface::kDefaultIID));
        if (!data) {
            dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, fTraits.commandDataName);
            return failCommand();
        }
        for (int32_t i = 0; i < items.Length(); ++i) {
            if (!InterfacePtr<Interface>(items.GetRef(i), PMIID(Interface::kDefaultIID))) {
                dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, fTraits.targetDataName);
                return failCommand();
            }
        }
        for (int32_t i = 0; i < items.Length(); ++i)
            InterfacePtr<Interface>(items.GetRef(i), PMIID(Interface::kDefaultIID))->set(*data->get());
    }

    void DoNotify() override {
        const UIDList& items = GetItemList();
        if (items.IsEmpty()) return;
        announceOnWorkspace(items.GetRef(0), fTraits.commandClass, PMIID(Interface::kDefaultIID), this);
        Utils<IDocumentNotifyUtils> notify;
        if (notify)
            notify->NotifyDocumentObservers(items.GetDataBase(), kinVORNPageItemsChangedMessage,
                                            kinVORNPageItemsProtocol, this);
    }

    PMString* CreateName() override { return new PMString(fTraits.nameKey); }

private:
    const inVORNSetRecordCmdTraits& fTraits;
};
