#pragma once
// Proofs and exports of a document for scripts: a page as a JPEG picture, pages as a PDF, the
// page information of a save, and PDFs uploaded to a server path. The document script provider
// runs these for its export methods and its own XML actions; each answers a script error code
// (inVORNLogicScriptUtils.h) and, when there is one, the reply text.
//
//     std::optional<std::u16string> reply;
//     ErrorCode code = inVORNDocumentExport::getProof(document, element, reply);
//     if (code == kSuccess && reply) ...  // no reply: an unknown preset or a failed export

#include "HostTypes.h"
#include "UIDRef.h"

#include <optional>
#include <string>
#include <vector>

class ICommand;
class dtpXMLElement;

class inVORNDocumentExport {
public:
    // Results of setPDFExportPrefs besides inVORNLogicScriptUtils::kExtractError.
    enum PrefsResult : ErrorCode { kPrefsSet = 0, kUnknownPreset = 1 };

    static constexpr int32_t kMinZoom = 10;
    static constexpr int32_t kMaxZoom = 800;
    static constexpr int32_t kDefaultZoom = 200;
    // The preset an export without a preset name uses when the workspace has it (never translated).
    static constexpr const char16_t* kWorkflowPreset = u"VORNworkflow";
    // The work file of every PDF export, in the temporary working folder.
    static constexpr const char16_t* kWorkFileName = u"inVORNDocumentExport.pdf";

    // The pieces between delimiters: none for an empty text, no empty last piece after a trailing
    // delimiter, an empty piece between two delimiters in a row.
    static std::vector<std::u16string> splitPageRange(const std::u16string& text, char16_t delimiter);
    // The page numbers of a range text such as "1,3,5": each piece's leading decimal integer
    // (white space and a sign allowed before the digits), 0 for a piece without digits.
    static std::vector<int32_t> pageNumbers(const std::u16string& range);
    // The zoom when it lies in [kMinZoom, kMaxZoom]; else the default, after logging the message
    // (a printf format taking the bounds, the zoom and the default).
    static int32_t checkedZoom(int32_t zoom, const char* message);

    // Gives the export command the preset's preferences, those of kWorkflowPreset for an empty
    // name, else the session's with the workflow settings. kUnknownPreset (shown to the user) when
    // the workspace has no preset of a given name.
    static ErrorCode setPDFExportPrefs(ICommand* exportCmd, const std::u16string& presetName);
    // Makes the document's pages whose numbers are in the list (all pages for an empty list) the
    // command's output pages, named after the document.
    static ErrorCode setOutputPages(ICommand* exportCmd, const UIDRef& document, const std::vector<int32_t>& pageNumbers);

    // One PDF export: its bytes as Base64, or "OK" once the PDF's bytes were uploaded to the
    // server path. No reply for an unknown preset or a failed export; a refused upload is
    // inVORNLogicScriptUtils::kOperationFailed.
    static ErrorCode getPDFReturnData(const UIDRef& document, const std::u16string& presetName,
                                      const std::u16string& serverPath, const std::vector<int32_t>& pageNumbers,
                                      std::optional<std::u16string>& reply);
    // Base64 of the JPEG picture of the page (index from 0) at the zoom, after recomposing.
    static ErrorCode exportJPEG(const UIDRef& document, int32_t pageIndex, int32_t zoom,
                                std::optional<std::u16string>& reply);

    // The own XML actions of a document: "getProof", "getDocInfo" and "savePDFToPath".
    static ErrorCode getProof(const UIDRef& document, const dtpXMLElement& element, std::optional<std::u16string>& reply);
    static ErrorCode getDocInfo(const UIDRef& document, const dtpXMLElement& element,
                                std::optional<std::u16string>& reply);
    static ErrorCode savePDFToPath(const UIDRef& document, const dtpXMLElement& element,
                                   std::optional<std::u16string>& reply);

private:
    // Runs the export into the work file and reads it back (unless readBack is false); the work
    // file is gone afterwards whatever happened. exported is false for an unknown preset or a
    // failed export command.
    static ErrorCode exportToWorkFile(const UIDRef& document, const std::u16string& presetName,
                                      const std::vector<int32_t>& pageNumbers, bool readBack, bool& exported,
                                      std::vector<uint8_t>& bytes);
    // Uploads the bytes to the server path: "OK", or inVORNLogicScriptUtils::kOperationFailed (logged) when refused.
    static ErrorCode upload(const std::u16string& serverPath, const std::vector<uint8_t>& bytes,
                            std::optional<std::u16string>& reply);
};
