#pragma once
// What the fuzz targets share: one host application in a data folder of its own (removed at exit),
// and small helpers to turn an input into a file or a text. Targets of the logic plug-in's code
// start it in that host (FuzzLogic.h).

#include "DocumentModel.h"
#include "HostApp.h"
#include "HostText.h"
#include "ISpreadList.h"
#include "InterfacePtr.h"
#include "TextFrames.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class FuzzHost {
public:
    static FuzzHost& get() {
        // Never destroyed: the targets run until the process ends.
        static FuzzHost* host = new FuzzHost();
        return *host;
    }

    // The input as a file of the folder.
    std::string file(const char* name, const uint8_t* data, size_t size) const {
        const std::string path = folder + "/" + name;
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                     static_cast<std::streamsize>(size));
        return path;
    }
    std::string path(const char* name) const { return folder + "/" + name; }

    // A new document with one text frame; its story.
    static UID storyOfNewFrame(IDataBase* db, UID* frame = nullptr) {
        const UID spread = InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0);
        const UID made = TextFrames::CreateTextFrame(db, spread, {10, 10, 400, 600});
        if (frame) *frame = made;
        return TextFrames::GetStory(db, made);
    }

    HostApp app;

private:
    FuzzHost() {
        char pattern[] = "/tmp/vorn-fuzz-XXXXXX";
        if (mkdtemp(pattern)) folder = pattern;
        setenv("HOME", folder.c_str(), 1);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(get().folder, ignored);
        });
    }
    std::string folder;
};

// Bytes read as UTF-8 text into a wide text.
inline std::u16string FuzzText(const uint8_t* data, size_t size) {
    return HostText::FromUTF8(std::string(reinterpret_cast<const char*>(data), size));
}
