#pragma once
// A stand-in document saved to a file and read back, byte for byte: tests compare what a file
// holds before and after an operation.

#include "DocumentModel.h"
#include "FileContent.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

inline std::string SavedBytes(IDataBase* db, const std::filesystem::path& path) {
    EXPECT_TRUE(DocumentModel::SaveAs(db, path.string()));
    return ReadFile(path);
}
