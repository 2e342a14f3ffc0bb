// The stand-in's XML-file import into a text-range element of a story, through its command (with
// undo on, as a user runs it): 250, 500, 1,000 and 2,000 elements, half of them entries with text
// and half page numbers nested in them. Prints the time per size and the growth exponent fitted to
// the times (1: linear).
//
// Line shapes:
//   size import elements=<n> ms=<t>
//   fit  import exponent=<e> elements=<first>..<last>

#include "CmdUtils.h"
#include "DocumentModel.h"
#include "HostApp.h"
#include "ICommand.h"
#include "IPMUnknown.h"
#include "ITextModel.h"
#include "IXMLImport.h"
#include "InterfacePtr.h"
#include "StoryObjects.h"
#include "XMLStructure.h"
#include "growthFit.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

std::string indexFile(int elements) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Index>";
    for (int i = 0; i < elements / 2; ++i)
        xml += "<Entry id=\"" + std::to_string(i) + "\">Entry " + std::to_string(i) + "\t<Page>" +
               std::to_string(i % 300 + 1) + "</Page></Entry>\n";
    return xml + "</Index>";
}

// Seconds to import the file into a fresh story's element; negative when the import failed.
double import(const std::string& path) {
    IDataBase* db = DocumentModel::NewDocument();
    InterfacePtr<ITextModel> model(db, StoryObjects::NewStory(db), IID_ITEXTMODEL);
    model->Insert(0, u"Index: -- end");
    const UID target = XMLStructure::MarkRange(db, GetUID(model.get()), 7, 9, u"Index");
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kImportXMLFileCmdBoss));
    InterfacePtr<IImportXMLData> data(static_cast<IImportXMLData*>(CreateObject(kImportXMLDataBoss, IID_IIMPORTXMLDATA)));
    InterfacePtr<IPMUnknownData> slot(cmd, IID_IPMUNKNOWNDATA);
    data->Set(db, path, UIDRef(db, target), 0);
    slot->SetPMUnknown(data.get());
    const auto start = std::chrono::steady_clock::now();
    const ErrorCode result = CmdUtils::ProcessCommand(cmd.get());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    model.reset();
    DocumentModel::Close(db);
    return result == kSuccess ? seconds : -1;
}

}  // namespace

int main() {
    HostApp app;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("vorn-xml-import-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::vector<double> sizes, costs;
    // A first import outside the measures: the code's first run and the allocator's first growth.
    {
        const std::string path = (folder / "warm-up.xml").string();
        std::ofstream(path, std::ios::binary) << indexFile(250);
        import(path);
    }
    for (int elements : {250, 500, 1000, 2000}) {
        const std::string path = (folder / ("index-" + std::to_string(elements) + ".xml")).string();
        std::ofstream(path, std::ios::binary) << indexFile(elements);
        double best = -1;
        for (int run = 0; run < 5; ++run) {
            const double seconds = import(path);
            if (seconds < 0) {
                std::fprintf(stderr, "xmlImport_bench: the import of %d elements failed\n", elements);
                return 1;
            }
            best = best < 0 ? seconds : std::min(best, seconds);
        }
        std::printf("size import elements=%-5d ms=%.1f\n", elements, best * 1e3);
        sizes.push_back(elements);
        costs.push_back(best);
    }
    std::filesystem::remove_all(folder);
    std::printf("fit  import exponent=%.2f elements=250..2000\n", growthExponent(sizes, costs));
    return 0;
}
