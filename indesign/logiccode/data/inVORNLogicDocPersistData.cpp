// The document settings record on a document (and on the set-document-data command).
#include "IinVORNLogicDocPersistData.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpVORNDocDataHolder.h"
#include "inVORNRecordData.h"

// Holds a document's settings record by value and leaves the storing and streaming to the
// inherited base, adding only debug traces around each transfer.
class inVORNLogicDocPersistData
    : public inVORNRecordData<IinVORNLogicDocPersistData, dtpVORNDocDataHolder, true> {
public:
    using inVORNRecordData::inVORNRecordData;

    void ReadWrite(IPMStream* stream, ImplementationID id) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, "docPersistsData", "entered\n");
        // On a read this still shows the record from before, since the stream is parsed only in
        // the base call below.
        DTP_LOG_CATEGORY(dtpLog::kDebug, "docPersistsData", "data is %ls, reading: %d\n", fRecord.toString().c_str(),
                         stream->IsReading() ? 1 : 0);
        inVORNRecordData::ReadWrite(stream, id);
        DTP_LOG_CATEGORY(dtpLog::kDebug, "docPersistsData", "done\n");
    }
};

CREATE_PERSIST_PMINTERFACE(inVORNLogicDocPersistData, kinVORNLogicDocPersistDataImpl);
