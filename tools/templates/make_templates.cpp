// Writes the test server's layout template files (tools/testserver/data/templates/) through the
// stand-in's document API, so that they can be made again: `vornmake_templates FOLDER`.

#include "DocumentModel.h"
#include "DocumentStructure.h"
#include "Graphics.h"
#include "HostApp.h"
#include "IColumns.h"
#include "IMasterPage.h"
#include "IPageList.h"
#include "ISpread.h"
#include "ITextModel.h"
#include "PMString.h"
#include "TextFrames.h"
#include "TransformUtils.h"
#include "dtpPageItem.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicID.h"
#include "inVORNLogicResources.h"
#include "inVORNLogicUtils.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr double kA4Width = 595.276, kA4Height = 841.89, kMargin = 36, kGutter = 12;
// Page-item data kinds the templates use.
constexpr int32_t kFurniture = 1, kNoteBefore = 8, kNoteAfter = 9, kPrice = 12;
// Spread bindings: a one-page spread bound at 1 holds a left page, at 0 a right page.
constexpr int32_t kLeftBinding = 1, kRightBinding = 0;

struct Data {
    int32_t kind = 0;
    std::u16string object, objectType, attribute;
    bool keepWithNext = false, growing = false, splittable = false;
};

Data ofKind(int32_t kind) {
    Data data;
    data.kind = kind;
    return data;
}

void mark(IDataBase* db, UID item, const Data& data) {
    std::unique_ptr<dtpPageItem> pageItem = inVORNLogicUtils::createPageItem(UIDRef(db, item));
    dtpVORNPageItemDataHolder record = pageItem->getVORNPageItemData();
    record.frameType = data.kind;
    if (!data.object.empty()) record.object = dtpVORNObjectRef(data.object, data.objectType);
    if (!data.attribute.empty()) record.attribute = dtpAttribID(data.attribute);
    record.setKeepWithNext(data.keepWithNext);
    record.fitHeightToContent = data.growing;
    if (data.splittable) record.setCanSplit(1);
    pageItem->setVORNPageItemData(record);
}

UID textFrame(IDataBase* db, UID spread, const PMRect& bounds, const std::u16string& text, const Data& data,
              UID layer = kInvalidUID) {
    const UID frame = TextFrames::CreateTextFrame(db, spread, bounds, {}, kInvalidUID, layer);
    InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, frame), IID_ITEXTMODEL)->Insert(0, text);
    mark(db, frame, data);
    return frame;
}

UID spreadOfPage(IDataBase* db, int32_t index) {
    return DocumentModel::GetSpread(db, InterfacePtr<IPageList>(db, db->GetRootUID(), IID_IPAGELIST)->GetNthPageUID(index));
}

PMRect pageBounds(IDataBase* db, int32_t index) {
    const UID page = InterfacePtr<IPageList>(db, db->GetRootUID(), IID_IPAGELIST)->GetNthPageUID(index);
    return SpreadBounds(db, page);
}

void stamp(IDataBase* db, const std::u16string& id, int32_t kind) {
    inVORNDocumentHelper helper(UIDRef(db, db->GetRootUID()));
    dtpVORNDocDataHolder record = helper.getVORNDocData();
    record.object = dtpVORNObjectRef(id, u"DTPDocument");
    record.documentKind = kind;
    helper.setVORNDocData(record);
}

bool save(IDataBase* db, const std::filesystem::path& file) {
    const bool saved = DocumentModel::SaveAs(db, file.string());
    DocumentModel::Close(db);
    if (!saved) std::fprintf(stderr, "cannot write %s\n", file.c_str());
    return saved;
}

IDataBase* newDocument(const std::u16string& name, double width, double height, int32_t columns, bool facing) {
    DocumentSetup setup;
    setup.name = name;
    setup.pageWidth = width;
    setup.pageHeight = height;
    setup.marginLeft = setup.marginTop = setup.marginRight = setup.marginBottom = width < 300 ? 0 : kMargin;
    setup.columns = columns;
    setup.gutter = kGutter;
    setup.facingPages = facing;
    return DocumentModel::NewDocument(setup);
}

// A product block: the name kept with its growing, splittable description, an image, a price box.
bool product(const std::filesystem::path& folder) {
    IDataBase* db = newDocument(u"TPL-product", 254, 180, 1, false);
    const UID spread = spreadOfPage(db, 0);
    textFrame(db, spread, {0, 0, 254, 20}, u"Name", {6, u"", u"", u"name", true, false, false});
    textFrame(db, spread, {0, 24, 160, 150}, u"Description", {6, u"", u"", u"description", false, true, true});
    const UID image = Graphics::CreateGraphicFrame(db, spread, {170, 24, 254, 110});
    mark(db, image, {4, u"", u"", u"image"});
    textFrame(db, spread, {170, 150, 254, 174}, u"0.00", {kPrice, u"", u"", u"price"});
    stamp(db, u"TPL-product", dtpVORNDocDataHolder::kProductTemplate);
    return save(db, folder / "product.vdoc");
}

// A product block in the first of three columns on a page of the publication template's size, so
// that pagination copies it to the place position and a balanced block keeps the page's columns:
// the name kept with its growing, splittable description.
bool columnProduct(const std::filesystem::path& folder) {
    constexpr double kColumn = (kA4Width - 2 * kMargin - 2 * kGutter) / 3;
    IDataBase* db = newDocument(u"TPL-ap-product", kA4Width, kA4Height, 3, false);
    const UID spread = spreadOfPage(db, 0);
    textFrame(db, spread, {kMargin, kMargin, kMargin + kColumn, kMargin + 20}, u"Name",
              {6, u"", u"", u"name", true, false, false});
    textFrame(db, spread, {kMargin, kMargin + 24, kMargin + kColumn, kMargin + 40}, u"Description",
              {6, u"", u"", u"description", false, true, true});
    stamp(db, u"TPL-ap-product", dtpVORNDocDataHolder::kProductTemplate);
    return save(db, folder / "ap-product.vdoc");
}

bool price(const std::filesystem::path& folder) {
    IDataBase* db = newDocument(u"TPL-price", 80, 24, 1, false);
    textFrame(db, spreadOfPage(db, 0), {0, 0, 80, 24}, u"0.00", {kPrice, u"", u"", u"price"});
    stamp(db, u"TPL-price", dtpVORNDocDataHolder::kPriceTemplate);
    return save(db, folder / "price.vdoc");
}

// One galley text frame on each version layer.
bool galley(const std::filesystem::path& folder) {
    IDataBase* db = newDocument(u"TPL-galley", kA4Width, kA4Height, 1, false);
    const UID spread = spreadOfPage(db, 0);
    const UID text = DocumentStructure::NewLayer(db, PMString(u"Text"), true, false, true);
    const UID prices = DocumentStructure::NewLayer(db, PMString(u"Prices"), true, false, true);
    textFrame(db, spread, {36, 36, 300, 400}, u"Description", {2, u"", u"", u"description"}, text);
    textFrame(db, spread, {310, 36, 559, 400}, u"0.00", {2, u"", u"", u"price"}, prices);
    stamp(db, u"TPL-galley", dtpVORNDocDataHolder::kProductTemplate);
    return save(db, folder / "galley.vdoc");
}

// A layout with P-100 and P-200 placed among plain frames.
bool layout(const std::filesystem::path& folder) {
    IDataBase* db = newDocument(u"TPL-layout", kA4Width, kA4Height, 1, false);
    const UID spread = spreadOfPage(db, 0);
    textFrame(db, spread, {36, 36, 559, 70}, u"Fasteners", {});
    textFrame(db, spread, {36, 80, 559, 200}, u"Hex bolt M8x40", {7, u"P-100", u"Product", u"name"});
    Graphics::CreateGraphicFrame(db, spread, {36, 210, 559, 300});
    textFrame(db, spread, {36, 310, 559, 430}, u"Hex bolt M8x60", {7, u"P-200", u"Product", u"name"});
    textFrame(db, spread, {36, 440, 559, 480}, u"Plain text", {});
    stamp(db, u"TPL-layout", dtpVORNDocDataHolder::kPageTemplate);
    return save(db, folder / "layout.vdoc");
}

// The publication template: spread 1 a left page, 2 a right page, 3 a two-column right page, 4
// the continuation notes; masters "A-Left" and "A-Right"; layers "Text" and "Prices".
bool publication(const std::filesystem::path& folder) {
    IDataBase* db = newDocument(u"TPL-pub", kA4Width, kA4Height, 3, true);
    const PageFormat format = DocumentStructure::FormatOf(db, kInvalidUID);
    const UID left = DocumentStructure::AddMasterSpread(db, PMString(u"A"), PMString(u"Left"), 1, format);
    const UID right = DocumentStructure::AddMasterSpread(db, PMString(u"A"), PMString(u"Right"), 1, format);
    InterfacePtr<ISpread>(db, spreadOfPage(db, 0), IID_ISPREAD)->SetBinding(kLeftBinding);
    for (int32_t added = 0; added < 3; ++added)
        DocumentStructure::InsertSpread(db, -1, 1, format, right, kRightBinding);
    InterfacePtr<IPageList> pages(db, db->GetRootUID(), IID_IPAGELIST);
    InterfacePtr<IMasterPage>(db, pages->GetNthPageUID(0), IID_IMASTERPAGE)->SetMasterSpreadUID(left);
    InterfacePtr<IColumns>(db, pages->GetNthPageUID(2), IID_ICOLUMNS)
        ->SetColumns(EvenColumnPositions(2, kGutter, kA4Width - 2 * kMargin), false);
    DocumentStructure::NewLayer(db, PMString(u"Text"), true, false, true);
    DocumentStructure::NewLayer(db, PMString(u"Prices"), true, false, true);

    for (int32_t index = 0; index < 3; ++index) {
        const PMRect page = pageBounds(db, index);
        const UID spread = spreadOfPage(db, index);
        textFrame(db, spread, {page.left + kMargin, page.top + 10, page.right - kMargin, page.top + 28},
                  u"Tools catalogue", ofKind(kFurniture));
        textFrame(db, spread, {page.left + kMargin, page.bottom - 28, page.left + 100, page.bottom - 10}, u"#",
                  ofKind(kFurniture));
    }
    const PMRect rightPage = pageBounds(db, 1);
    textFrame(db, spreadOfPage(db, 1),
              {rightPage.right - 200, rightPage.bottom - 28, rightPage.right - kMargin, rightPage.bottom - 10},
              u"Continued", ofKind(kNoteAfter));
    const PMRect notes = pageBounds(db, 3);
    textFrame(db, spreadOfPage(db, 3), {notes.left + kMargin, notes.top + 40, notes.left + 200, notes.top + 58},
              u"Continued on the next page", ofKind(kNoteBefore));
    textFrame(db, spreadOfPage(db, 3), {notes.left + kMargin, notes.top + 70, notes.left + 200, notes.top + 88},
              u"Continued from the previous page", ofKind(kNoteAfter));
    stamp(db, u"TPL-pub", dtpVORNDocDataHolder::kPublicationTemplate);
    return save(db, folder / "publication.vdoc");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    HostApp app;
    app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources());
    app.Startup();
    const bool ok = product(folder) && columnProduct(folder) && price(folder) && galley(folder) && layout(folder) && publication(folder);
    app.Shutdown();
    return ok ? 0 : 1;
}
