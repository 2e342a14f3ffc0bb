#pragma once
// The host's writers of downloaded documents and asset bytes, as the document model reaches
// them: the host installs its writer, tests install fakes. Each answers the path written, or an
// empty path when nothing could be written; the writers keep their files inside their folders.

#include "dtpAssetDetail.h"
#include "dtpInstalledInstance.h"

#include <cstdint>
#include <string>
#include <vector>

class dtpAssetFileWriter : public dtpInstalledInstance<dtpAssetFileWriter> {
public:
    virtual ~dtpAssetFileWriter() = default;

    // A downloaded document in the working folder "tmp", named after the asset and the identifier.
    virtual std::u16string writeTempFileWithID(const dtpAssetDetail& asset, const std::u16string& identifier) = 0;
    // A downloaded document as a unique copy in the working folder "tmp".
    virtual std::u16string writeUniqueTempFile(const dtpAssetDetail& asset, const std::u16string& text) = 0;
    // The bytes to a path the caller has confined; true when the file could be written.
    virtual bool writeBytesToFile(const std::u16string& path, const std::vector<uint8_t>& bytes) = 0;
    // Whether a file of the name lies in the folder for new documents; openInHost, when given,
    // tells whether the host has a document of that file open.
    virtual bool documentFileExists(const std::u16string& fileName, bool* openInHost) = 0;
};
