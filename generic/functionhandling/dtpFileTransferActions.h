#pragma once
// The XML actions that move files between the working folders and the server: the package
// folder zipped and uploaded to a server path, the folio file uploaded as a document, the output
// of a background process downloaded into the package folder, and a document fetched by address,
// opened, stamped with its server identity and saved to the server. Each answers one text and
// never throws; none retries a failed transfer.
//
// Local file names from requests must be plain names ("x.pdf", not "", ".", ".." or anything
// with a separator); files are written into the package folder only and never through a link.

#include <string>

// Streams the file to the server path through the file upload endpoint; true when the server
// took it, else false with the reason (the server's own text, or why the file was refused).
bool writeFileToServerPath(const std::string& localPath, const std::u16string& serverPath, std::string& reason);

class dtpFileTransferActions {
public:
    // "OK" after the package archive was uploaded (the archive and the first document removed);
    // "Failed to upload package: " with the server's reason, the folder as it was; else "Failed
    // to zip package" (no document, or a file that cannot be packed).
    static std::u16string xmlAction_uploadPackage(const std::u16string& request);
    // The server's answer to the upload of "article.folio" of the folio folder, which is deleted
    // once uploaded; "Failed to upload folio" when there is nothing to send.
    static std::u16string xmlAction_uploadFolio();
    // The local path of the downloaded "filePath" (separator, process ID, separator, path; the
    // text after its last separator names the file); "Failed to download file" otherwise.
    static std::u16string xmlAction_downloadFile(const std::u16string& request);
    // "OK", or why the document could not be fetched, opened or saved.
    static std::u16string xmlAction_fetchAndUploadDocument(const std::u16string& request);

    // Uploads the file as a document under its file name; the reply becomes the server's answer.
    // False, the reply unchanged, when the file is missing, empty or unreadable.
    static bool transmitFile(const std::string& localPath, std::u16string& reply);

    // The address of a document fetch: the request address (spaces as "%20") with the
    // percent-encoded workspace and context as query parameters.
    static std::string fetchAddress(const std::u16string& requestURL, const std::u16string& workspace,
                                    const std::u16string& context);
    // Whether the text can name a file in a folder by itself.
    static bool isPlainFileName(const std::u16string& name);
};
