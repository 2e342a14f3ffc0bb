// Fuzz target: an XML file imported into a text-range element of a story.
#include "FuzzHost.h"
#include "FuzzTarget.h"

#include "ITextModel.h"
#include "XMLImport.h"
#include "XMLStructure.h"

VORN_FUZZ_TARGET(xml_import) {
    FuzzHost::get();
    IDataBase* db = DocumentModel::NewDocument();
    const UID story = FuzzHost::storyOfNewFrame(db);
    InterfacePtr<ITextModel>(db, story, IID_ITEXTMODEL)->Insert(0, u"placeholder");
    const UID element = XMLStructure::MarkRange(db, story, 0, 11, u"root");
    (void)XMLImport::ImportInto(db, element, std::string(reinterpret_cast<const char*>(data), size), size % 2 == 0);
    DocumentModel::Close(db);
}
