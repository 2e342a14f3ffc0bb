#pragma once
// Saving a document to the server, as the document model reaches it: the scripting layer's save
// handler writes the document, its pages and placed items. It installs itself; without one no
// save is possible.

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
    // What one save is asked to do; the mode, the before-page text and the adopt flag are the
    // callers' and passed on unchanged.
    struct Request {
        int32_t mode = 0;
        dtpVORNObjectRef parent;
        dtpContextID context;
        std::u16string beforePage;
        bool adopt = false;
        // The handler's check of structure points and its reply text; off for document saves.
        bool checkStructurePoints = false;
        bool replyText = false;
        // The version check: 0 off, 1 ask the user, 2 block.
        int32_t checkMode = 0;
    };

    virtual ~dtpSaveDocToDBHandler() = default;
    // Writes the document to the server; states receives the page-plan states of its pages.
    // True on success.
    virtual bool performSave(dtpDocument& document, const Request& request, std::vector<dtpPagePlanState>& states) = 0;
};
