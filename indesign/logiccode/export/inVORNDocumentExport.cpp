// Proofs and exports of a document for scripts through the host's PDF export command and the
// document helper's page pictures.
#include "inVORNDocumentExport.h"

#include "CmdUtils.h"
#include "HostSession.h"
#include "IDocument.h"
#include "IOutputPages.h"
#include "IPDFExportPresetList.h"
#include "IPDFExportPrefs.h"
#include "IPDFSecurityPrefs.h"
#include "IPageList.h"
#include "ISysFileData.h"
#include "IUIFlagData.h"
#include "IWorkspace.h"
#include "InterfacePtr.h"
#include "dtpBase64.h"
#include "dtpDocument.h"
#include "dtpLog.h"
#include "dtpObjectWriteInterface.h"
#include "dtpSaveDocToDBHandler.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNAssetUtils.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"
#include "dtpVersionInterface.h"
#include "dtpXMLElement.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicScriptUtils.h"
#include "inVORNLogicUtils.h"

#include <algorithm>
#include <set>
#include <cwctype>

namespace {

// Turns a document into a JPEG or PDF for scripts and returns it as Base64 or uploads it to a
// server path. getProof and savePDFToPath first set the document's layers; their PDFs then go
// through exportToWorkFile, which fills one host export command by way of setPDFExportPrefs and
// setOutputPages, runs it and reads the file back. Results travel on two channels: the error code,
// and a reply that stays unset when the code is kSuccess but nothing was exported. All PDF exports
// share one work file name, so one export must end before the next begins.
const char* const kExportCategory = "inVORNDocumentExport";
// The dynamic configuration value that, set to kNoPdf, leaves the exported PDF unread.
const char* const kReturnDataConfig = "getPDFReturnData";
const char* const kNoPdf = "no_pdf";

// The session's settings with the workflow's choices: PDF 1.5, titled after the document.
PDFExportSettings workflowSettings(PDFExportSettings session) {
    // The settings came in by value, so these changes touch only the copy handed to the export
    // command and not the workspace's own preferences.
    session.compatibility = PDFExportSettings::kPDF15;
    session.titleFromPages = 1;
    return session;
}

std::u16string base64(const std::vector<uint8_t>& bytes) {
    return dtpVORNStringUtils::fromUTF8(base64Encode(bytes.data(), bytes.size(), false));
}

// The work file goes when the export ends, whichever way it ends.
class WorkFile {
public:
    WorkFile()
        : path_(dtpVORNUtils::getVORNAppDataHolder().getWorkingFile(dtpVORNAppDataHolder::kTmpFolder,
                                                                    inVORNDocumentExport::kWorkFileName)) {
        remove();  // a left-over of a crashed run is no output of this one
    }
    ~WorkFile() { remove(); }
    // A copy would delete the same path in its own destructor, possibly while the other object's
    // file is still to be read.
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;
    const std::u16string& path() const { return path_; }

private:
    void remove() const {
        if (dtpVORNAppDataHolder::fileExists(path_)) dtpVORNAssetUtils::deleteFile(path_);
    }
    std::u16string path_;
};

// The shown layers of a version: the document layers of its mappings.
std::set<std::u16string> mappedLayers(const dtpVersionDetail& version) {
    std::set<std::u16string> layers;
    // Two template layers mapped to the same document layer give one entry, since only the
    // document side is collected.
    for (const auto& [templateLayer, mapping] : version.mappings) layers.insert(mapping.documentLayer);
    return layers;
}

dtpVersionDetail versionDetail(const std::u16string& versionID) {
    dtpVersionInterface* versions = dtpVersionInterface::getInstance();
    // Without the version interface the answer is an empty detail; getProof takes its lack of
    // mappings as a reason to keep the layers it already has.
    return DTP_ASSERT(versions) ? versions->getVersionDetail(versionID) : dtpVersionDetail();
}

}  // namespace

std::vector<std::u16string> inVORNDocumentExport::splitPageRange(const std::u16string& text, char16_t delimiter) {
    std::vector<std::u16string> pieces;
    size_t start = 0;
    while (start < text.size()) {
        // The last piece has no delimiter after it: find answers npos, which min turns into the
        // text's length. With "1,,3" the pieces are "1", "" and "3"; with "1," the start reaches
        // the length after the first piece and the loop ends.
        const size_t end = std::min(text.find(delimiter, start), text.size());
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::vector<int32_t> inVORNDocumentExport::pageNumbers(const std::u16string& range) {
    std::vector<int32_t> numbers;
    for (const std::u16string& piece : splitPageRange(range, u',')) {
        // Only ASCII white space is skipped. A piece that begins with another kind of space
        // therefore meets no digit and reads as 0.
        size_t at = 0;
        while (at < piece.size() && piece[at] < 0x80 && std::iswspace(piece[at])) ++at;
        // The sign is noted before it is stepped over. " -12x" gives -12, as reading stops at the
        // first character that is no digit; for the same reason "3-5" gives 3 and is not expanded
        // to a span of pages.
        const bool negative = at < piece.size() && piece[at] == u'-';
        if (at < piece.size() && (piece[at] == u'-' || piece[at] == u'+')) ++at;
        // 64 bits leave room for the multiplication before min cuts the value back to INT32_MAX,
        // and the negative of that still fits the 32-bit result.
        int64_t value = 0;
        // Digits past the 32-bit range keep the largest value rather than wrapping round.
        for (; at < piece.size() && piece[at] >= u'0' && piece[at] <= u'9'; ++at)
            value = std::min<int64_t>(value * 10 + (piece[at] - u'0'), INT32_MAX);
        numbers.push_back(static_cast<int32_t>(negative ? -value : value));
    }
    return numbers;
}

int32_t inVORNDocumentExport::checkedZoom(int32_t zoom, const char* message) {
    if (zoom >= kMinZoom && zoom <= kMaxZoom) return zoom;
    // The message's placeholders must take the smallest zoom, the largest, the received one and
    // the default in this order. A zoom outside the range is not moved to the nearest bound: 900
    // becomes 200, not 800.
    DTP_LOG_CATEGORY(dtpLog::kError, kExportCategory, message, kMinZoom, kMaxZoom, zoom, kDefaultZoom);
    return kDefaultZoom;
}

ErrorCode inVORNDocumentExport::setPDFExportPrefs(ICommand* exportCmd, const std::u16string& presetName) {
    InterfacePtr<IPDFExportPrefs> pdfExportPrefs(exportCmd, IID_IPDFEXPORTPREFS);
    if (!DTP_ASSERT(pdfExportPrefs)) return inVORNLogicScriptUtils::kExtractError;
    InterfacePtr<IWorkspace> workspace(GetExecutionContextSession()->QueryWorkspace());
    if (!DTP_ASSERT(workspace)) return inVORNLogicScriptUtils::kExtractError;
    InterfacePtr<IPDFExportPresetList> pdfPresetList(workspace, IID_IPDFEXPORTPRESETLIST);
    if (!DTP_ASSERT(pdfPresetList)) return inVORNLogicScriptUtils::kExtractError;
    // From here on the name is never empty, so the later test for an unknown preset has to look at
    // presetName to tell a caller's choice from the built-in one.
    const std::u16string name = presetName.empty() ? kWorkflowPreset : presetName;
    if (const auto preset = pdfPresetList->FindPreset(PMString(name, false))) {
        pdfExportPrefs->Set(*preset);
        return kPrefsSet;
    }
    // Only a name the caller gave can be unknown. When the built-in preset is missing, the
    // workspace's own export preferences serve as the base instead.
    if (!presetName.empty()) {
        DTP_ERROR_MESSAGE("Unknown PDF Preset: %ls", presetName.c_str());
        // This is a result for exportToWorkFile, not a script error code; it must be translated
        // there before it reaches a script.
        return kUnknownPreset;
    }
    InterfacePtr<IPDFExportPrefs> appExportPrefs(workspace, IID_IPDFEXPORTPREFS);
    if (!DTP_ASSERT(appExportPrefs)) return inVORNLogicScriptUtils::kExtractError;
    pdfExportPrefs->Set(workflowSettings(appExportPrefs->Get()));
    return kPrefsSet;
}

ErrorCode inVORNDocumentExport::setOutputPages(ICommand* exportCmd, const UIDRef& document,
                                               const std::vector<int32_t>& numbers) {
    InterfacePtr<IOutputPages> outputPages(exportCmd, IID_IOUTPUTPAGES);
    if (!DTP_ASSERT(outputPages)) return inVORNLogicScriptUtils::kExtractError;
    // The output pages are tied to the document's database before page UIDs from it are appended
    // below.
    outputPages->InitializeFrom(document.GetDataBase());
    InterfacePtr<IPageList> pageList(document, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return inVORNLogicScriptUtils::kExtractError;
    inVORNDocumentHelper helper(document);
    std::set<int32_t> found;
    for (int32_t index = 0; index < pageList->GetPageCount(); ++index) {
        // The range is matched against the number the helper reports for the page, not against its
        // index in the page list, which counts from 0.
        const int32_t number = helper.getPageNumber(index);
        if (!numbers.empty() && std::find(numbers.begin(), numbers.end(), number) == numbers.end())
            continue;
        // Pages go out in document order whatever the order of the range, so "3,1" does not put
        // page 3 first. A number that several pages share selects each of them, while a number
        // listed twice adds no page twice.
        found.insert(number);
        outputPages->AppendOutputPageUID(pageList->GetNthPageUID(index));
    }
    // A page the range names that the document does not have is an error, never a shorter PDF. An
    // empty or unreadable piece reads as 0, which names no page.
    for (int32_t number : numbers)
        if (number != 0 && !found.count(number)) {
            DTP_LOG_CATEGORY(dtpLog::kError, kExportCategory,
                             "The page range (pdfPageRange) names page %d, which the document does not have (it has "
                             "%d page(s))\n",
                             number, pageList->GetPageCount());
            // The command has not run at this point, so a wrong range costs no export and leaves
            // no partial PDF.
            return inVORNLogicScriptUtils::kOperationFailed;
        }
    InterfacePtr<IDocument> doc(document, IID_IDOCUMENT);
    // The name is the one part that may be missing: without the document interface the export goes
    // on unnamed.
    if (doc) outputPages->SetName(doc->GetName());
    return kSuccess;
}

ErrorCode inVORNDocumentExport::exportToWorkFile(const UIDRef& document, const std::u16string& presetName,
                                                 const std::vector<int32_t>& numbers, bool readBack, bool& exported,
                                                 std::vector<uint8_t>& bytes) {
    // Both results are cleared before the first return, so a caller never reads values left from
    // an earlier call.
    exported = false;
    bytes.clear();
    InterfacePtr<ICommand> pdfExportCmd(CmdUtils::CreateCommand(kPDFExportCmdBoss));
    if (!DTP_ASSERT(pdfExportCmd)) return inVORNLogicScriptUtils::kExtractError;
    const ErrorCode prefs = setPDFExportPrefs(pdfExportCmd.get(), presetName);
    // The user has already seen the message for the unknown preset, so the script gets kSuccess;
    // exported, still false, tells the caller that there is nothing to reply.
    if (prefs == kUnknownPreset) return kSuccess;
    if (prefs != kPrefsSet) return prefs;

    // Must exist before the command runs, because its constructor deletes an old file, and must
    // live until the bytes are read, because its destructor deletes the new one. Being a local
    // object it also cleans up on every early return below.
    const WorkFile workFile;
    InterfacePtr<ISysFileData> trgSysFileData(pdfExportCmd, IID_ISYSFILEDATA);
    if (!DTP_ASSERT(trgSysFileData)) return inVORNLogicScriptUtils::kExtractError;
    trgSysFileData->Set(PMString(workFile.path(), false));
    InterfacePtr<IPDFSecurityPrefs> securityPrefs(pdfExportCmd, IID_IPDFSECURITYPREFS);
    if (!DTP_ASSERT(securityPrefs)) return inVORNLogicScriptUtils::kExtractError;
    InterfacePtr<IWorkspace> workspace(GetExecutionContextSession()->QueryWorkspace());
    InterfacePtr<IPDFSecurityPrefs> appSecurityPrefs(workspace, IID_IPDFSECURITYPREFS);
    if (!DTP_ASSERT(appSecurityPrefs)) return inVORNLogicScriptUtils::kExtractError;
    // The command carries its own security preferences, so the workspace's choice whether to use
    // security has to be copied over; only that flag is taken.
    securityPrefs->SetUseSecurity(appSecurityPrefs->GetUseSecurity());
    InterfacePtr<IUIFlagData> uiFlagData(pdfExportCmd, IID_IUIFLAGDATA);
    if (!DTP_ASSERT(uiFlagData)) return inVORNLogicScriptUtils::kExtractError;
    // The export runs for a script, so the command is told to show no user interface.
    uiFlagData->Set(IUIFlagData::kSuppressUI);
    pdfExportCmd->SetItemList(UIDList(document));
    if (const ErrorCode pages = setOutputPages(pdfExportCmd.get(), document, numbers); pages != kSuccess) return pages;

    // processCommand has shown the failure and reset the host's error code, so this ends like an
    // unknown preset: kSuccess with exported false.
    if (!inVORNLogicUtils::processCommand(pdfExportCmd.get())) return kSuccess;
    exported = true;
    // From here exported is true even when nothing is read, so bytes can be empty after a
    // successful export. Callers that need the content must ask for readBack.
    if (!readBack || !dtpVORNAppDataHolder::fileExists(workFile.path())) return kSuccess;
    const bool readStream = dtpVORNAssetUtils::readFileBytes(workFile.path(), bytes);
    if (!DTP_ASSERT(readStream)) return inVORNLogicScriptUtils::kExtractError;
    return kSuccess;
}

ErrorCode inVORNDocumentExport::upload(const std::u16string& serverPath, const std::vector<uint8_t>& bytes,
                                       std::optional<std::u16string>& reply) {
    if (!dtpObjectWriteInterface::writeFileToPath(serverPath, bytes)) {
        DTP_LOG_CATEGORY(dtpLog::kError, kExportCategory, "The server did not take the PDF for %ls\n", serverPath.c_str());
        return inVORNLogicScriptUtils::kOperationFailed;
    }
    // Set only after the server took the bytes, so a refused upload leaves the reply as it was.
    reply = u"OK";
    return kSuccess;
}

ErrorCode inVORNDocumentExport::getPDFReturnData(const UIDRef& document, const std::u16string& presetName,
                                                 const std::u16string& serverPath, const std::vector<int32_t>& numbers,
                                                 std::optional<std::u16string>& reply) {
    bool exported = false;
    std::vector<uint8_t> bytes;
    // The configuration is read on each call, so a change takes effect with the next export.
    const bool readBack = dtpLog::getInstance().getDynamicConfig(kReturnDataConfig) != kNoPdf;
    const ErrorCode code = exportToWorkFile(document, presetName, numbers, readBack, exported, bytes);
    // A code of kSuccess can pass through here too, with the reply unset, when the preset was
    // unknown or the command failed.
    if (code != kSuccess || !exported) return code;
    // The file at the server path is the PDF itself, as savePDFToPath stores it.
    if (!serverPath.empty()) return upload(serverPath, bytes, reply);
    reply = base64(bytes);
    return kSuccess;
}

ErrorCode inVORNDocumentExport::exportJPEG(const UIDRef& document, int32_t pageIndex, int32_t zoom,
                                           std::optional<std::u16string>& reply) {
    inVORNDocumentHelper helper(document);
    // Composition has to be up to date before the picture is taken, or the page could show text in
    // its old line breaks.
    helper.recomposeDocument();
    reply = base64(helper.getPagePreview(pageIndex, true, zoom));
    return kSuccess;
}

ErrorCode inVORNDocumentExport::getProof(const UIDRef& document, const dtpXMLElement& element,
                                         std::optional<std::u16string>& reply) {
    const std::u16string versionID = element.getStringAttribute(u"versionID");
    const std::u16string layer = element.getStringAttribute(u"layer");
    inVORNDocumentHelper helper(document);
    std::set<std::u16string> layers = helper.getLayers(true);
    if (!versionID.empty()) {
        const dtpVersionDetail version = versionDetail(versionID);
        // A version without mappings does not empty the set; the layers from getLayers(true) stay
        // in force.
        if (!version.mappings.empty()) layers = mappedLayers(version);
    }
    // The named layer is added to the others, it does not replace them.
    if (!layer.empty()) layers.insert(layer);
    // Has to come before the choice of format, because the JPEG and the PDF are both made from the
    // layers set here.
    helper.setVisibleLayers(layers);

    if (element.getBoolAttribute(u"jpeg")) {
        // A missing zoom takes the default silently, while one that is present but out of range is
        // logged by checkedZoom.
        const int32_t zoom = element.hasAttribute(u"zoom") ? element.getIntAttribute(u"zoom") : kDefaultZoom;
        return exportJPEG(document, element.getIntAttribute(u"pageIndex"),
                          checkedZoom(zoom, "Zoom should be in range %d to %d.  Received zoom %d. Defaulting to %d."),
                          reply);
    }
    // An empty range text gives an empty list, which stands for all pages. The path decides the
    // reply: Base64 without one, "OK" after an upload with one.
    return getPDFReturnData(document, element.getStringAttribute(u"pdfPreset"), element.getStringAttribute(u"pdfPath"),
                            pageNumbers(element.getStringAttribute(u"pdfPageRange")), reply);
}

ErrorCode inVORNDocumentExport::getDocInfo(const UIDRef& document, const dtpXMLElement& element,
                                           std::optional<std::u16string>& reply) {
    const int32_t zoom = element.hasAttribute(u"zoom") ? element.getIntAttribute(u"zoom") : kDefaultZoom;
    dtpDocument doc(std::make_unique<inVORNDocumentHelper>(document));
    reply = dtpSaveDocToDBHandler::getPageSaveInfo(
        doc, checkedZoom(zoom, "Zoom should be in range %d to %d. Received zoom %d. Defaulting to %d."));
    return kSuccess;
}

ErrorCode inVORNDocumentExport::savePDFToPath(const UIDRef& document, const dtpXMLElement& element,
                                              std::optional<std::u16string>& reply) {
    const std::u16string path = element.getStringAttribute(u"path");
    const std::u16string profile = element.getStringAttribute(u"profile");
    if (element.hasAttribute(u"versionID")) {
        inVORNDocumentHelper helper(document);
        const std::set<std::u16string> all = helper.getLayers(false);
        std::set<std::u16string> layers;
        // Mapped layers the document lacks are dropped before setLayers sees them. With mappings
        // to A and B in a document that has A and C, the set is just A.
        for (const std::u16string& name : mappedLayers(versionDetail(element.getStringAttribute(u"versionID"))))
            if (all.count(name)) layers.insert(name);
        helper.setLayers(layers);
    }
    bool exported = false;
    std::vector<uint8_t> bytes;
    // The empty list exports all pages, and readBack is fixed to true because the upload needs the
    // bytes whatever the configuration says.
    const ErrorCode code = exportToWorkFile(document, profile, {}, true, exported, bytes);
    if (code != kSuccess || !exported) return code;
    return upload(path, bytes, reply);
}
