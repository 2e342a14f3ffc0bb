#pragma once
// The user-interface plug-in's road to the logic plug-in's façade of the front document: static
// operations that look the façade up for one call and forward it, with the few interface steps that
// belong to document work (checking a publication's plans before layer versions change, choosing
// the variant to mount, the layer version dialog) and the session's version and context in the
// shared settings. Without the front document's façade each operation logs a software assertion
// "logicDocCmd" and answers its empty value; nothing is shown.

#include "IinVORNLogicDocCmd.h"
#include "dtpIntPath.h"
#include "dtpLayerVersionMap.h"
#include "dtpObjectDetail.h"
#include "dtpPagePlanState.h"
#include "dtpPlaceData.h"
#include "dtpVariantInfo.h"

#include <string>
#include <vector>

class dtpUIDTPAdaptor {
public:
    // How often verifyPlansForPublication asks about one page before leaving it as Cancel does.
    static constexpr int32_t kMaxPlanQuestions = 10;

    static bool canUpdateLayer(const std::u16string& layerName);
    static dtpLayerVersionMap getLayerMap();
    static IinVORNLogicDocCmd::PageMarkings getDocumentToPlanMap();
    static void importNotes();
    // True when the logic applied (committed) the versions; the structure view's refresh is
    // scheduled either way.
    static bool performLayerVersionUpdates(const dtpLayerVersionMap& layers, bool first, int32_t mode, bool second);
    // The layer version update dialog (2200) over the layer version table as it stands; returns
    // once the user closed it.
    static void openLayerVersionUpdateDialog();
    // How often the layer version update dialog was opened in this process.
    static int32_t layerVersionUpdateDialogRequests();
    // Page by page, asks the user to choose another plan for a page whose plans are not the
    // publication's; Cancel leaves the page as it is.
    static void verifyPlansForPublication(const dtpObjectDetail& publication);
    // Fills the variants to mount at the place position; false only when the user chose none.
    static bool openChooseMountVariantDialog(const dtpPlaceData::Position& position, std::vector<dtpVariantInfo>& variants);
    // Open a server document (in the session's context) or the document of an object; false when
    // none was opened.
    static bool openDBDocument(const std::u16string& documentID);
    static bool openObjectDocument(const dtpObjectDetail& detail);
    // Store the session's version or context in the shared settings.
    static void setAppDataVersion(const std::u16string& versionID);
    static void setAppDataContext(const std::u16string& contextID);
    static bool isShiftKeyPressed();
    // The versions and context to place the request in, chosen in the context-and-version dialog
    // with the paths of the publication tree preselected; true when the user confirmed (the dialog
    // has then written the choice into the request).
    static bool chooseContextAndVersion(dtpPlaceData& placeData, const std::vector<dtpIntPath>& preselected);
    // The context-and-version dialog's forms; the plan choice fills the state when confirmed.
    static void choosePlan(const dtpVORNObjectRef& publication, dtpPagePlanState& state);
    static void changeContextAndVersion();
    static bool planChoiceAccepted();
    // The publication view: the variants of the planned page's plan mounted in the front document
    // (the plan's own records, in its order); none without the façade.
    static std::vector<dtpVariantInfo> getMountedVariants(const dtpObjectDetail& plannedPage);

    // The dialogs through which these operations ask the user. The publication view and the variant
    // dialogs install theirs when the plug-in is loaded; one not installed is a software assertion
    // and answers as a cancelled dialog.
    struct Dialogs {
        bool (*chooseContextAndVersion)(dtpPlaceData& placeData, const std::vector<dtpIntPath>& preselected) = nullptr;
        bool (*choosePlan)(const dtpVORNObjectRef& publication, dtpPagePlanState& state) = nullptr;
        void (*changeContextAndVersion)() = nullptr;
        std::vector<dtpVariantInfo> (*chooseMountVariants)(const std::vector<dtpVariantInfo>& offered,
                                                           const std::vector<dtpVariantInfo>& mounted) = nullptr;
        std::vector<dtpVariantInfo> (*mountedVariants)(IinVORNLogicDocCmd& docCmd,
                                                       const dtpObjectDetail& plannedPage) = nullptr;
    };
    static Dialogs& dialogs();
};
