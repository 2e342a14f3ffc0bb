// The session façade's automatic pagination: a request run into a given document or as a
// document run, and the destination a run makes from the publication template.
#include "inVORNLogicCmd.h"

#include "dtpAutoPlaceHandler2.h"
#include "dtpDocument.h"
#include "dtpMount.h"
#include "dtpVORNStringUtils.h"
#include "inVORNDocumentHelper.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

// A run made from the publication template that stops once its destination has its pages.
class TemplateRun : public dtpAutoPlaceHandler2 {
public:
    explicit TemplateRun(const Params& request) : dtpAutoPlaceHandler2(request, false, nullptr, 0) {}

    UIDRef make(const std::u16string& sectionID, int32_t pages) {
        fCurrentSectionData.empty = false;
        if (!sectionID.empty()) {
            fCurrentSectionData = SectionData(fVersionDetail,
                                              dtpVORNObjectRef::Factory::createPublicationSectionRef(sectionID), 0);
            // The section's template spreads come with the server's answer for its first item.
            if (!fCurrentSectionData.items().empty()) {
                dtpMount::Response response;
                if (!getMountResponse(initMountRequest(fCurrentSectionData.items().front(), 0, 0), response))
                    return UIDRef();
            }
        }
        createDocFromPubTemplate();
        dtpDocumentHelper* helper = fDestDoc->getDocumentHelper();
        if (!helper) return UIDRef();
        if (pages > 1) insertPagesAfter(helper->getNumPages() - 1, pages - 1);
        const auto* host = dynamic_cast<const inVORNDocumentHelper*>(helper);
        return host ? host->getDocument() : UIDRef();
    }
};

}  // namespace

std::u16string inVORNLogicCmd::autopage(const std::u16string& request, const UIDRef& document, int32_t pageIndex,
                                        std::vector<std::string>& savedParts) {
    savedParts.clear();
    if (document.GetDataBase()) {
        dtpDocument destination(std::make_unique<inVORNDocumentHelper>(document));
        return dtpAutoPlaceHandler2::performRun(request, &destination, pageIndex);
    }
    // The parts are the files the run saved its documents as, each once, in save order; its working
    // copy is not one.
    const inVORNDocumentHelper::SavedFiles saved;
    const std::u16string reply = dtpAutoPlaceHandler2::performDocumentRun(request);
    const std::string working = dtpVORNStringUtils::toUTF8(dtpAutoPlaceHandler2::kWorkingDocName);
    for (const std::string& path : saved.paths())
        if (std::filesystem::path(path).filename() != working &&
            std::find(savedParts.begin(), savedParts.end(), path) == savedParts.end())
            savedParts.push_back(path);
    return reply;
}

UIDRef inVORNLogicCmd::makeAutopageDocument(const std::u16string& versionID, const std::u16string& sectionID,
                                            int32_t firstPage, int32_t pages) {
    dtpAutoPlaceHandler2::Params request;
    request.V = versionID;
    request.firstPage = std::max(1, firstPage);
    return TemplateRun(request).make(sectionID, pages);
}
