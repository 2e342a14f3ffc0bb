#pragma once
// Where assets and downloaded documents live on the local disk, and writing their bytes there only
// when the file is missing or outdated. Every path built from server data is built one checked
// component at a time and must stay inside its root folder (links resolved): a name or identifier
// with a separator, "..", "." or an absolute or empty relative-path component is refused with a
// logged error, and the operation answers an empty path without writing anything.
//
//   std::u16string path = dtpVORNAssetUtils::getAssetDetailIncID(context, workspace, asset, false);
//   if (path.empty()) ...  // refused or not written; the log says why

#include "HostFolders.h"
#include "dtpAssetDetail.h"
#include "dtpContextID.h"
#include "dtpOwners.h"
#include "dtpWorkspaceID.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class dtpVORNAssetUtils {
public:
    // The local path of the asset: with a relative path, the asset root + relative path + name (the
    // server's asset folder; nothing is written); otherwise the downloaded-asset file (the name with
    // "[" + object identifier + "]" before its last "."), written when it is not up to date.
    static std::u16string getAssetDetailIncID(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                              const dtpAssetDetail& asset, bool lowResolution);
    // The same below the asset folder given: the user-interface plug-in, which has no server
    // client, asks the logic plug-in for it.
    static std::u16string getAssetDetailIncID(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                              const dtpAssetDetail& asset, bool lowResolution,
                                              const std::u16string& assetRoot);
    // "tmp" ["LowRes"] context workspace below the data folder, created; empty when refused.
    static std::u16string getAssetFolder(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                         bool lowResolution);
    static std::u16string getAssetFile(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                       const std::u16string& fileName, bool lowResolution);
    // The effective asset folder: the server's when the settings allow it, else the configured one.
    static std::u16string getAssetLocationRoot();

    // The environment variable that names the document folder of a run (vornhost --documents DIR).
    static constexpr const char* kDocumentsFolderVariable = kHostDocumentsFolderVariable;
    // The default document folder, created, ending with "/": the one kDocumentsFolderVariable
    // names, else "tmp" under the server edition, else the user's documents folder (XDG's, else
    // "Documents" of the home); "/" alone when none can be found.
    static std::u16string getDefaultDocumentFolder();
    // The documents-folder file of the name; empty when the name is no plain file name.
    static std::filesystem::path getDocumentFile(const std::u16string& fileName);
    // The path text of that file.
    static std::u16string getDocumentFilePath(const std::u16string& fileName);
    // Whether that file exists; openInHost, when given, tells whether a document of it is open.
    static bool documentFileExists(const std::u16string& fileName, bool* openInHost = nullptr);

    static std::u16string writeDocumentFile(const dtpAssetDetail& asset);
    // "tmp" + the name with "[" + identifier + "]" before its last "." ("[identifier].indd" without one).
    static std::u16string writeTempFileWithID(const dtpAssetDetail& asset, const std::u16string& identifier);
    // "tmp" + the name with a unique tag before its last "." (tag + ".indd" without one).
    static std::u16string writeUniqueTempFile(const dtpAssetDetail& asset, const std::u16string& text);
    // The folder of the setting "TP" + the name; empty when no template folder is set.
    static std::u16string writeTemplateFile(const dtpAssetDetail& asset);

    // "[" + the text made a valid file name + "]-" + a process-wide counter in base 62.
    static std::u16string makeUniqueTag(const std::u16string& text);
    // Most significant digit first over "0-9A-Za-z"; "0" for zero.
    static std::u16string toBase62(uint64_t value);

    // Appends one checked component to the folder and creates it; false (logged, path unchanged)
    // when the component is refused, leaves the folder's root or cannot be made.
    static bool appendFolder(const std::u16string& name, std::u16string& path);
    // Writes the asset's bytes to the file unless it exists with the asset's edit time and size; the
    // file then takes the edit time. A failed or short write removes the file and answers empty.
    static std::u16string writeData(const std::u16string& file, const dtpAssetDetail& asset);

    static bool readFileBytes(const std::u16string& path, std::vector<uint8_t>& bytes);
    // True only when every byte was written; a failed write leaves no file behind.
    static bool writeBytesToFile(const std::u16string& path, const std::vector<uint8_t>& bytes);
    static bool deleteFile(const std::u16string& path);
    static bool renameFile(const std::u16string& from, const std::u16string& to);
    // The folder + the checked name (when given), opened with the fopen mode; null when refused.
    static dtpFile openFile(const std::u16string& folder, const char* mode, const std::u16string& fileName = {});

    // Whether the text can be one path component (not empty, ".", ".." and without separators or
    // control characters).
    static bool isValidComponent(const std::u16string& name);
    // Whether the path, links resolved, lies inside the root, links resolved.
    static bool isInside(const std::u16string& path, const std::u16string& root);
};
