// Imports tagged text into the target's database through the host's tagged-text import provider;
// the data's target then names the imported story.
#include "Command.h"
#include "ErrorUtils.h"
#include "IImportProvider.h"
#include "IinVORNTextImportData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "StreamUtil.h"
#include "TextIDs.h"
#include "dtpLog.h"
#include "inVORNLogicUtils.h"

// Turns the text in the command's data into a story. SetUpTarget takes the database from the
// data's target, doImpl streams the text to the import provider, and Do turns a false result into
// the global error code. The data's target is input before the run and output after it, so a
// caller who still needs the old reference must keep it.
class inVORNTextImportCmd : public Command {
public:
    explicit inVORNTextImportCmd(Boss* boss) : Command(boss) {}

protected:
    void Do() override {
        inVORNLogicUtils::chkSuccess(ErrorUtils::PMGetGlobalErrorCode(),
                                     "inVORNTextImportCmd performed with error code set %d");
        if (!doImpl()) {
            ErrorUtils::PMSetGlobalErrorCode(kFailure);
        } else if (ErrorCode code = ErrorUtils::PMGetGlobalErrorCode(); code != kSuccess) {
            // The import reported success although an error code is set; the code is logged and
            // stays set.
            DTP_LOG(dtpLog::kError, "inVORNTextImportCmd said OK, but errorcode set %d", code);
        }
    }

    void SetUpTarget() override {
        InterfacePtr<IinVORNTextImportData> importData(this, IID_IINVORNTEXTIMPORTDATA);
        if (!DTP_ASSERT(importData)) return;
        // A default reference names no database, so no target is set from it.
        if (importData->getTarget() != UIDRef()) SetTarget(importData->getTarget().GetDataBase());
    }

    PMString* CreateName() override { return new PMString("0xa7a00kinVORNLogicStringKeyTextImportCmd"); }

private:
    bool doImpl() {
        InterfacePtr<IinVORNTextImportData> importData(this, IID_IINVORNTEXTIMPORTDATA);
        if (!DTP_ASSERT(importData)) return false;
        std::u16string text = importData->getText();
        // The length is in bytes, two for each UTF-16 unit, so 5 units give 10. The stream gets
        // only a pointer, and the local copy, declared first, outlives it.
        std::unique_ptr<IPMStream> stream = StreamUtil::CreatePointerStreamRead(text.data(), text.size() * 2);
        if (!DTP_ASSERT(stream)) return false;
        InterfacePtr<IImportProvider> importProvider(
            static_cast<IImportProvider*>(CreateObject(kTaggedTextImportProviderBoss, IID_IIMPORTPROVIDER)));
        if (!DTP_ASSERT(importProvider)) return false;
        // A partial import would lose text without a trace: it fails and imports nothing.
        if (importProvider->CanImportThisStream(stream.get()) != IImportProvider::kFullImport) {
            DTP_LOG(dtpLog::kError, "Import provider reports cannot fully import stream");
            return false;
        }
        UIDRef imported;
        if (importProvider->ImportThis(GetTarget(), stream.get(), 0, &imported) != kSuccess) return false;
        // Reached only after a successful import, so a failed one leaves the data's target as the
        // caller set it.
        importData->setTarget(imported);
        return true;
    }
};

CREATE_PMINTERFACE(inVORNTextImportCmd, kinVORNTextImportCmdImpl);
