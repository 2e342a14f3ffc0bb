#pragma once
// The host side of the logic events: runs the user's event-handler scripts at the end of every
// event, keeps their run switches ("showError", "invokeDebug") and filters, answers "pageItemID",
// and finds the host document of the event.
//
// The logic plug-in installs one while it runs:
// @code
//   indtpVORNLogicEvent platform;
//   dtpVORNLogicEvent::Platform::setInstance(&platform);
// @endcode

#include "UIDRef.h"
#include "dtpScriptFolderObserver.h"
#include "dtpVORNLogicEvent.h"

#include <memory>
#include <string>
#include <utility>

class indtpVORNLogicEvent : public dtpVORNLogicEvent::Platform {
public:
    static constexpr const char16_t* kDefaultHandler = u"defaultHandler.jsx";

    indtpVORNLogicEvent();
    ~indtpVORNLogicEvent() override;

    // The event's document; else the document of the first mounted item, else that of the event
    // page item (host items only); else the null reference.
    static UIDRef getDocumentRef();

    // The handler names of the event in order, else the default handler, each unless it filters
    // the event out.
    void raisePlatformEvent() override;
    std::pair<bool, std::u16string> getPlatformValue(const std::u16string& name) override;
    bool setPlatformValue(const std::u16string& name, const std::u16string& value) override;

    // The script of exactly that file name becomes the current one; none for an empty or unknown
    // name. The first call scans the handler folder.
    void selectHandlerScript(const std::u16string& name);
    // Runs the current script for the event, unless it filters the event out or its file is gone.
    void handleScriptFile(const std::u16string& eventName);

private:
    // Looked up by name each time, so that no pointer into the registry outlives a rescan.
    dtpScriptFolderObserver::Script* currentScript() const;

    std::unique_ptr<dtpScriptFolderObserver> fFolder;  // made by the first selection
    std::u16string fCurrentScript;                     // empty: none
    bool fShowError = true;
    bool fInvokeDebug = false;
};
