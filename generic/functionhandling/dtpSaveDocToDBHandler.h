#pragma once
// Saving a document to the server as one server object: a validating pre-write that answers the
// object's identity and current revision, the upload of the document file and the write with the
// document's record, its page details (one per page and version, with a preview) and its
// document-level attributes, as the data choice asks. The logic plug-in installs the handler at
// start-up; tests install fakes. One save keeps nothing beyond the document's own record.
//
// @code
//   dtpSaveDocToDBHandler::Request request;
//   request.mode = dtpSaveDocToDBHandler::kDocumentAndPages;
//   request.parent = section;
//   std::u16string reply;
//   request.reply = &reply;            // the server's status or what blocked the save
//   std::vector<dtpPagePlanState> states;  // none: the document's own page markings
//   bool saved = dtpSaveDocToDBHandler::getInstance()->performSave(document, request, states);
// @endcode

#include "dtpContextID.h"
#include "dtpInstalledInstance.h"
#include "dtpVORNObjectRef.h"

#include <cstdint>
#include <string>
#include <vector>

class dtpDocument;
class dtpPagePlanState;

class dtpSaveDocToDBHandler : public dtpInstalledInstance<dtpSaveDocToDBHandler> {
public:
    // The log category of the save and its page details.
    static constexpr const char* kLogCategory = "dtpSaveDocToDBHandler";
    // The data choice of a save: what is written. Any other value writes the record only.
    enum DataChoice : int32_t {
        kNothing = 0,
        kProductTemplate = 1,
        kPageData = 2,
        kDocumentAndPages = 3,
        kPageTemplate = 4,
        kDocumentRecord = 5,
        kPublicationTemplate = 6,
        kPriceTemplate = 7,
    };
    // Check of the document's revision against the server's before writing.
    enum CheckMode : int32_t { kNoCheck = 0, kAskUser = 1, kBlock = 2 };
    // Zoom of the page previews, in percent.
    static constexpr int32_t kPreviewZoom = 200;

    // What one save is asked to do; the mode, the before-page text and the adopt flag are the
    // callers' and passed on unchanged.
    struct Request {
        int32_t mode = 0;
        dtpVORNObjectRef parent;
        dtpContextID context;
        std::u16string beforePage;
        bool adopt = false;
        // The handler's check of structure points; off for document saves.
        bool checkStructurePoints = false;
        int32_t checkMode = kNoCheck;
        // When given, receives the server's status of the pre-write or the write, or the log
        // entries that explain a blocked save. Not owned.
        std::u16string* reply = nullptr;
    };

    class PageDataHandler;

    virtual ~dtpSaveDocToDBHandler() = default;
    // Writes the document to the server; states are the page-plan states of its pages (those of
    // value 1 are ignored; none: the document's page markings name the planned pages). True when
    // the server accepted the write, or for data choice 0. The visible layers are as before.
    virtual bool performSave(dtpDocument& document, const Request& request, std::vector<dtpPagePlanState>& states);
    // The page details that a page-data save would write, as one "VSDI" element without white
    // space; nothing is written or validated. Empty when the document is not open.
    static std::u16string getPageSaveInfo(dtpDocument& document, int32_t zoom);

private:
    class Save;
};
