#pragma once
// The object-retrieval service's side of the records: the conversion of its answers (object
// details with attribute values, assets, tables and page plans; mount settings; table-mount
// steps; plan states; type-ahead matches) into the system's records, and its REST endpoints:
// asset and background-process downloads, plain GETs, and exports run as server background
// processes. Texts are mostly converted "cleaned": bytes 0x01, and the other characters XML does
// not allow, removed.

#include "dtpAssetDetail.h"
#include "dtpAttributeValue.h"
#include "dtpContextID.h"
#include "dtpFetchResult.h"
#include "dtpMount.h"
#include "dtpObjectDetail.h"
#include "dtpPagePlan.h"
#include "dtpPagePlanState.h"
#include "dtpTable.h"
#include "dtpTableMount.h"
#include "dtpTypeAheadResult.h"
#include "dtpVORNObjectRef.h"
#include "dtpWorkspaceID.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class dtpVORNProgressBar;
class obj__AssetDetail;
class obj__AttributeValue;
class obj__ComplexTable;
class obj__MountInfo;
class obj__MountResponse;
class obj__ObjectDetail;
class obj__ObjectRef;
class obj__PagePlan;
class obj__PagePlanState;
class obj__TableMountedResponse;
class obj__TypeAheadMatch;

class dtpObjectDetailAdaptor {
public:
    // Asset contents that the server marks as to be downloaded are fetched during a conversion.
    // A download that fails leaves the content empty and is counted here, so that the caller
    // does not take the converted record for the server's complete answer.
    class Downloads {
    public:
        bool allowed = true;
        int32_t failures = 0;
    };

    // ---- answers of the object-retrieval service (an absent object gives the default record;
    // nil entries of lists are skipped)

    static dtpObjectDetail toObjectDetail(const obj__ObjectDetail* detail, Downloads& downloads);
    static std::vector<dtpObjectDetail> toObjectDetails(const std::vector<obj__ObjectDetail*>& details,
                                                        Downloads& downloads);
    static dtpAssetDetail toAssetDetail(const obj__AssetDetail* asset, const dtpContextID& context,
                                        const dtpWorkspaceID& workspace, Downloads& downloads);
    static std::vector<dtpAssetDetail> toAssetDetails(const std::vector<obj__AssetDetail*>& assets,
                                                      const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                      Downloads& downloads);
    // One value per attribute, or one per term value (price numbers).
    static std::vector<dtpAttributeValue> toAttributeValues(const std::vector<obj__AttributeValue*>& values,
                                                            const dtpContextID& context,
                                                            const dtpWorkspaceID& workspace, Downloads& downloads);
    static dtpTable toTable(const obj__ComplexTable* table, const dtpContextID& context, const dtpWorkspaceID& workspace,
                            Downloads& downloads);
    static dtpPagePlan toPagePlan(const obj__PagePlan* plan);
    static std::vector<dtpPagePlanState> toPagePlanStates(const std::vector<obj__PagePlanState*>& states);
    static dtpMount::Response toMountResponse(const obj__MountResponse* response, const dtpContextID& context,
                                              const dtpWorkspaceID& workspace, Downloads& downloads);
    static dtpMount::Info toMountInfo(const obj__MountInfo* info, const dtpContextID& context,
                                      const dtpWorkspaceID& workspace, Downloads& downloads);
    static dtpTableMount::Response toTableMountResponse(const obj__TableMountedResponse* response,
                                                        const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                        Downloads& downloads);
    // Identifier and type cleaned.
    static std::vector<dtpVORNObjectRef> toObjectRefs(const std::vector<obj__ObjectRef*>& refs);
    static std::vector<dtpTypeAheadResult> toTypeAheadResults(const std::vector<obj__TypeAheadMatch*>& matches);

    // Cleaned and without empty texts.
    static std::vector<std::u16string> toTexts(const std::vector<std::string>& texts);
    // The UTF-8 text decoded, without its bytes 0x01 and every other character XML does not
    // allow (dtpVORNStringUtils::fromServerUTF8).
    static std::u16string cleaned(const std::string& text);
    // "day.month.year hour:minute:second" (any single separators; a two-digit year is read in the
    // window 1950 to 2049) in the order second, minute, hour, day, month, year, 0, 0, 0; all zero
    // (no date) when the text has no readable year.
    static dtpAssetDetail::EditDate parseEditDate(const std::string& text);

    // ---- REST endpoints of the server (dtpObjectDetailAdaptorRest.cpp)

    // The content of an asset object. Replayed from the recording folder during a replay and
    // written to the comms folder while recording. A failed transfer or an HTTP error status
    // gives a failure, never the error page as content.
    static dtpFetchResult<std::vector<uint8_t>> downloadAssetDetail(const dtpContextID& context,
                                                                    const dtpWorkspaceID& workspace,
                                                                    const dtpVORNObjectRef& asset,
                                                                    uint32_t expectedSize);
    // The output file of a server background process.
    static dtpFetchResult<std::vector<uint8_t>> downloadFile(const std::string& processID);
    // A GET of a server path ("/" put in front when missing), appended to out. False (and out as
    // it was) when not connected, the path is empty, or the transfer or the status failed.
    static bool executeRestAPIGet(const std::string& path, uint32_t expectedSize, std::vector<uint8_t>& out);

    // Exports: start the server's "Exporter" for an object, wait for the background process, fetch
    // its output.

    // The wait's pacing and bounds, and the progress bar it shows.
    class ExportWait {
    public:
        using Clock = std::function<std::chrono::steady_clock::time_point()>;
        using Sleeper = std::function<void(std::chrono::milliseconds)>;
        using ProgressBarMaker = std::function<std::unique_ptr<dtpVORNProgressBar>(const std::u16string& title)>;

        std::chrono::milliseconds pollInterval{3000};
        int32_t maxPolls = 1200;
        std::chrono::seconds timeLimit{3600};
        Clock clock;                      // empty: the steady clock
        Sleeper sleeper;                  // empty: sleeps the calling thread
        ProgressBarMaker makeProgressBar; // empty or null bar: the wait runs without one
    };
    static void setExportWait(ExportWait wait);
    static const ExportWait& getExportWait();

    // The path of the process's status resource ("/restapi/bgpinstance/..."); empty on failure.
    static std::u16string startExportProcess(const dtpVORNObjectRef& object, const dtpContextID& context,
                                             const dtpWorkspaceID& workspace);
    // Polls the status until it reports "Finished"; false on a failed poll, an unexpected reply,
    // cancellation through the progress bar, or when the poll or time limit is reached, with the
    // reason in *why when given.
    static bool waitForProcessToFinish(const std::u16string& location, const dtpContextID& context,
                                       const dtpWorkspaceID& workspace, dtpFetchReason* why = nullptr);
    static dtpFetchResult<std::u16string> getExportResult(const std::u16string& path, const dtpContextID& context,
                                                          const dtpWorkspaceID& workspace);
};
