// While a document opens: a warning when it was last saved on another platform, and, with the
// setting "ARA", the relinking of its assets to the server.
#include "CPMUnknown.h"
#include "IResponder.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpDBInterface.h"
#include "dtpDocument.h"
#include "dtpLog.h"
#include "dtpRelinkAssetHandler.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNUtils.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicID.h"

// Acts on the signal sent while a document opens and ignores all others. It walks the document's
// history log from the newest entry back to learn the platform of the last save, then, with
// settings.ARA on and the database connected, passes the document to the relink handler. The
// settings are copied once, so both steps go by the same ARA value.
class inVORNLogicDocResponder : public CPMUnknown<IResponder> {
public:
    explicit inVORNLogicDocResponder(Boss* boss) : CPMUnknown<IResponder>(boss) {}

    void Respond(ISignalMgr* signalMgr) override {
        if (!signalMgr || signalMgr->GetServiceID() != kDuringOpenDocSignalResponderService) return;
        const UIDRef document = signalMgr->GetDocument();
        if (document == UIDRef()) {
            DTP_LOG(dtpLog::kError, "Document is invalid for kDuringOpenDocSignalResponderService");
            return;
        }
        const std::u16string name = inVORNDocumentHelper(document).getDocumentName();
        const dtpVORNAppDataHolder settings = dtpVORNUtils::getVORNAppDataHolder();
        InterfacePtr<IDocumentLog> documentLog(document, IID_IDOCUMENTLOG);
        // A document without a history log ends here and is not relinked either, even with ARA on.
        if (!DTP_ASSERT(documentLog)) return;
        // The newest readable entry decides.
        for (int32_t i = documentLog->GetHistoryCount() - 1; i >= 0; --i) {
            IDocumentLog::HistoryEntry entry;
            // Preset so that an entry that is read but leaves the platform untouched counts as the
            // same platform and gives no warning.
            entry.platform = kUnknownPlatform;
            // With three entries the walk starts at index 2; if that one cannot be read, index 1
            // decides. With none it starts at -1 and the body never runs.
            if (!documentLog->GetNthHistoryEntry(i, entry)) continue;
            const bool samePlatform = entry.platform == IDocumentLog::kThisPlatform || entry.platform == kUnknownPlatform;
            // With ARA on this warning is left out: the code below relinks, or warns itself when
            // there is no connection.
            if (!samePlatform && !settings.ARA)
                DTP_LOG(dtpLog::kWarning,
                        "Document \"%ls\" was last saved on a different platform. Image links may be missing",
                        name.c_str());
            break;
        }
        if (!settings.ARA) return;
        if (!dtpDBInterface::getInstance().isConnected()) {
            DTP_LOG(dtpLog::kWarning,
                    "Not connected to database. Cannot relink assets for document \"%ls\". Image links may be missing.",
                    name.c_str());
            return;
        }
        DTP_LOG(dtpLog::kInfo, "Relinking assets for document: %ls\n", name.c_str());
        dtpDocument theDocument(std::make_unique<inVORNDocumentHelper>(document));
        std::u16string reply;
        dtpRelinkAssetHandler::getInstance().perform(reply, theDocument, true);
    }

private:
    // The code an entry keeps when the log cannot say.
    static constexpr int32_t kUnknownPlatform = 3;
};

CREATE_PMINTERFACE(inVORNLogicDocResponder, kinVORNLogicDocResponderImpl);
