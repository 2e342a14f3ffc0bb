// Writes the test server's layout template files (tools/testserver/data/templates/) through the
// stand-in's document API, so that they can be made again: `vornmake_templates FOLDER`; and with
// `vornmake_templates --pictures FOLDER` the sample products' pictures (tools/testserver/data/assets/).

#include "DocumentModel.h"
#include "DocumentStructure.h"
#include "Graphics.h"
#include "HostApp.h"
#include "HostIDs.h"
#include "IColumns.h"
#include "IMasterPage.h"
#include "IPageList.h"
#include "ISpread.h"
#include "ITextModel.h"
#include "PMString.h"
#include "ProductPictures.h"
#include "StoryText.h"
#include "TextFrames.h"
#include "TextStyles.h"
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
// A column of the three-column pages.
constexpr double kColumn = (kA4Width - 2 * kMargin - 2 * kGutter) / 3;
// Page-item data kinds the templates use.
constexpr int32_t kFurniture = 1, kNoteBefore = 8, kNoteAfter = 9, kPrice = 12;
constexpr int32_t kGalleyText = 2, kKeyLetter = 3, kAsset = 4, kModule = 5, kText = 6, kObject = 7;
// What a price location shows: the object's first price, a reference that makes its layer count as
// mounted for the version it is placed in. The frame's own data names no attribute: one would make
// it a template section, whose references a placement does not fill.
constexpr const char16_t* kPriceReference = u"<VORNREF A=\"price\" PN=\"1\" />";
// Spread bindings: a one-page spread bound at 1 holds a left page, at 0 a right page.
constexpr int32_t kLeftBinding = 1, kRightBinding = 0;

struct Data {
    int32_t kind = 0;
    std::u16string object, objectType, attribute;
    bool keepWithNext = false, growing = false, splittable = false;
    int32_t order = 0;
    std::u16string noteID = {};
    int32_t assetSizeOption = 4;  // the record's default: the asset fitted into the frame
};

// A block's name keeps with the next frame; its description grows and splits.
const Data kNameText = {kText, u"", u"", u"", true, false, false};
const Data kDescriptionText = {kText, u"", u"", u"", false, true, true};

Data ofKind(int32_t kind, int32_t order = 0) {
    Data data;
    data.kind = kind;
    data.order = order;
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
    record.frameTypeNumber = data.order;
    record.nid = data.noteID;
    record.setAssetSizeOption(data.assetSizeOption);
    pageItem->setVORNPageItemData(record);
}

// The paragraph styles that the server's values of these attributes name. A frame showing one
// holds its style, which comes along when the frame is copied: the placed value finds it there.
const std::pair<const char16_t*, const char16_t*> kAttributeStyles[] = {{u"name", u"ProductName"},
                                                                        {u"description", u"Body"}};

std::u16string paragraphStyleOf(const std::u16string& text, const Data& data) {
    for (const auto& [attribute, style] : kAttributeStyles) {
        const std::u16string reference = u"A=\"" + std::u16string(attribute) + u"\"";
        if (data.attribute == attribute || text.find(reference) != std::u16string::npos) return style;
    }
    return {};
}

UID textFrame(IDataBase* db, UID spread, const PMRect& bounds, const std::u16string& text, const Data& data,
              UID layer = kInvalidUID) {
    const UID frame = TextFrames::CreateTextFrame(db, spread, bounds, {}, kInvalidUID, layer);
    InterfacePtr<ITextModel> model(db, TextFrames::GetStory(db, frame), IID_ITEXTMODEL);
    model->Insert(0, text);
    if (const std::u16string name = paragraphStyleOf(text, data); !name.empty()) {
        UID style = TextStyles::FindStyle(db, IStyleInfo::kParagraph, name);
        if (style == kInvalidUID) style = TextStyles::CreateStyle(db, IStyleInfo::kParagraph, name, kInvalidUID, {});
        model->ApplyParagraphStyle(0, model->TotalLength() - 1, style, true);
    }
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

IDataBase* newDocument(const std::u16string& name, double width, double height, int32_t columns, bool facing,
                       int32_t pages = 1) {
    DocumentSetup setup;
    setup.name = name;
    setup.pages = pages;
    setup.pageWidth = width;
    setup.pageHeight = height;
    setup.marginLeft = setup.marginTop = setup.marginRight = setup.marginBottom = width < 300 ? 0 : kMargin;
    setup.columns = columns;
    setup.gutter = kGutter;
    setup.facingPages = facing;
    return DocumentModel::NewDocument(setup);
}

// What a product block holds beside its name and description.
enum class ProductKind { kPlain, kVariantInfo, kVariantsTable };

// A product block: the name kept with its growing, splittable description, an image, a price
// location; text and image on the layer "Text", the price on "Prices" (the layers that the variant
// plans mount). The variant plans' block adds a frame showing the variant's information, which
// the price variants copy onto their layers. The table block has only a full-width description
// frame that holds the object's variants table after the description, so that a long table flows
// on down the columns.
bool product(const std::filesystem::path& folder, const std::u16string& id, const char* file, ProductKind kind) {
    const bool table = kind == ProductKind::kVariantsTable;
    IDataBase* db = newDocument(id, 254, 180, 1, false);
    const UID spread = spreadOfPage(db, 0);
    const UID text = DocumentStructure::NewLayer(db, PMString(u"Text"), true, false, true);
    const UID prices = table ? kInvalidUID : DocumentStructure::NewLayer(db, PMString(u"Prices"), true, false, true);
    textFrame(db, spread, {0, 0, 254, 20}, u"<VORNREF A=\"name\" />", kNameText, text);
    if (table) {
        textFrame(db, spread, {0, 24, 254, 150}, u"<VORNREF A=\"description\" />\r<VORNTABLE TT=\"variants\" />",
                  kDescriptionText, text);
    } else {
        textFrame(db, spread, {0, 24, 160, 150}, u"<VORNREF A=\"description\" />", kDescriptionText, text);
        // The product's main image; the frame takes the picture's proportions, so that none of it
        // stays empty.
        Data picture = {kAsset, u"", u"", u"mainImage"};
        picture.assetSizeOption = 8;
        mark(db, Graphics::CreateGraphicFrame(db, spread, {170, 24, 254, 110}, text), picture);
        if (kind == ProductKind::kVariantInfo)
            textFrame(db, spread, {170, 114, 254, 134}, u"<VORNREF A=\"zorva.pseudoVariantInfo\" />", ofKind(kText),
                      text);
        textFrame(db, spread, {170, 150, 254, 174}, kPriceReference, ofKind(kPrice), prices);
    }
    stamp(db, id, dtpVORNDocDataHolder::kProductTemplate);
    return save(db, folder / file);
}

// A product block in the first of three columns on a page of the publication template's size, so
// that pagination copies it to the place position and a balanced block keeps the page's columns:
// the name kept with its growing, splittable description, both references, so that the block grows
// with the product's description.
bool columnProduct(const std::filesystem::path& folder) {
    IDataBase* db = newDocument(u"TPL-ap-product", kA4Width, kA4Height, 3, false);
    const UID spread = spreadOfPage(db, 0);
    textFrame(db, spread, {kMargin, kMargin, kMargin + kColumn, kMargin + 20}, u"<VORNREF A=\"name\" />", kNameText);
    textFrame(db, spread, {kMargin, kMargin + 24, kMargin + kColumn, kMargin + 40}, u"<VORNREF A=\"description\" />",
              kDescriptionText);
    stamp(db, u"TPL-ap-product", dtpVORNDocDataHolder::kProductTemplate);
    return save(db, folder / "ap-product.vdoc");
}

// The range's product blocks, a column wide like the one above: the name, the picture (the
// product's main image) and the price kept with the description, which grows and splits; the
// block of products with a technical data table ends its description with the table.
bool rangeProduct(const std::filesystem::path& folder, const std::u16string& id, const char* file, bool withTable) {
    IDataBase* db = newDocument(id, kA4Width, kA4Height, 3, false);
    const UID spread = spreadOfPage(db, 0);
    const double right = kMargin + kColumn;
    Data name = kNameText;
    name.growing = true;  // a long name takes a second line
    textFrame(db, spread, {kMargin, kMargin, right, kMargin + 20}, u"<VORNREF A=\"name\" />", name);
    // The frame of the pictures' own size (a pixel a point), so that a picture fills it.
    Data picture = {kAsset, u"", u"", u"mainImage", true};
    mark(db, Graphics::CreateGraphicFrame(db, spread, {kMargin, kMargin + 22, kMargin + 160, kMargin + 132}), picture);
    Data price = ofKind(kText);
    price.keepWithNext = true;
    textFrame(db, spread, {kMargin, kMargin + 134, right, kMargin + 150}, std::u16string(u"EUR ") + kPriceReference,
              price);
    // A description ending with its table moves on whole rather than splitting (a block stays well
    // inside a column): the table's rows stay together under their head.
    Data description = kDescriptionText;
    description.splittable = !withTable;
    textFrame(db, spread, {kMargin, kMargin + 152, right, kMargin + 168},
              withTable ? u"<VORNREF A=\"description\" />\r<VORNTABLE TT=\"specs\" />" : u"<VORNREF A=\"description\" />",
              description);
    stamp(db, id, dtpVORNDocDataHolder::kProductTemplate);
    return save(db, folder / file);
}

bool price(const std::filesystem::path& folder) {
    IDataBase* db = newDocument(u"TPL-price", 80, 24, 1, false);
    const UID prices = DocumentStructure::NewLayer(db, PMString(u"Prices"), true, false, true);
    textFrame(db, spreadOfPage(db, 0), {0, 0, 80, 24}, kPriceReference, ofKind(kPrice), prices);
    stamp(db, u"TPL-price", dtpVORNDocDataHolder::kPriceTemplate);
    return save(db, folder / "price.vdoc");
}

// One galley text frame on each version layer, its text the references a galley mount copies.
bool galley(const std::filesystem::path& folder) {
    IDataBase* db = newDocument(u"TPL-galley", kA4Width, kA4Height, 1, false);
    const UID spread = spreadOfPage(db, 0);
    const UID text = DocumentStructure::NewLayer(db, PMString(u"Text"), true, false, true);
    const UID prices = DocumentStructure::NewLayer(db, PMString(u"Prices"), true, false, true);
    textFrame(db, spread, {36, 36, 300, 400}, u"<VORNREF A=\"description\" />", {kGalleyText, u"", u"", u"description"},
              text);
    textFrame(db, spread, {310, 36, 559, 400}, kPriceReference, {kGalleyText, u"", u"", u"price"},
              prices);
    stamp(db, u"TPL-galley", dtpVORNDocDataHolder::kProductTemplate);
    return save(db, folder / "galley.vdoc");
}

// One galley frame whose text starts with the object's key letter, then its name.
bool galleyWithKeyLetters(const std::filesystem::path& folder) {
    IDataBase* db = newDocument(u"TPL-galley-key", kA4Width, kA4Height, 1, false);
    textFrame(db, spreadOfPage(db, 0), {36, 36, 300, 400},
              u"<VORNREF A=\"zorva.pseudoKeyletter\" /> <VORNREF A=\"name\" />\r", ofKind(kGalleyText));
    stamp(db, u"TPL-galley-key", dtpVORNDocDataHolder::kProductTemplate);
    return save(db, folder / "galley-key.vdoc");
}

// A layout with P-100 and P-200 placed among plain frames.
bool layout(const std::filesystem::path& folder) {
    IDataBase* db = newDocument(u"TPL-layout", kA4Width, kA4Height, 1, false);
    const UID spread = spreadOfPage(db, 0);
    textFrame(db, spread, {36, 36, 559, 70}, u"Fasteners", {});
    textFrame(db, spread, {36, 80, 559, 200}, u"Hex bolt M8x40", {kObject, u"P-100", u"Product", u"name"});
    Graphics::CreateGraphicFrame(db, spread, {36, 210, 559, 300});
    textFrame(db, spread, {36, 310, 559, 430}, u"Hex bolt M8x60", {kObject, u"P-200", u"Product", u"name"});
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
        // The folio: the host's automatic page number, so each page that the furniture goes onto
        // shows its own number.
        textFrame(db, spread, {page.left + kMargin, page.bottom - 28, page.left + 100, page.bottom - 10},
                  std::u16string(1, TextChars::kPageNumber), ofKind(kFurniture));
    }
    const PMRect rightPage = pageBounds(db, 1);
    textFrame(db, spreadOfPage(db, 1),
              {rightPage.right - 200, rightPage.bottom - 28, rightPage.right - kMargin, rightPage.bottom - 10},
              u"Continued", ofKind(kNoteAfter));
    const PMRect notes = pageBounds(db, 3);
    textFrame(db, spreadOfPage(db, 3), {notes.left + kMargin, notes.top + 40, notes.left + 200, notes.top + 58},
              u"Continued on the next page", ofKind(kNoteBefore));
    // Its text takes two lines of a column at 12 pt: the frame is a column wide and two lines high.
    textFrame(db, spreadOfPage(db, 3), {notes.left + kMargin, notes.top + 70, notes.left + kMargin + kColumn, notes.top + 100},
              u"Continued from the previous page", ofKind(kNoteAfter));
    stamp(db, u"TPL-pub", dtpVORNDocDataHolder::kPublicationTemplate);
    return save(db, folder / "publication.vdoc");
}


// Page plans give cells in millimetres from the page's top left; this is their box in spread
// coordinates on the given page.
PMRect cellBox(IDataBase* db, int32_t page, double left, double top, double right, double bottom) {
    constexpr double kPointsPerMillimetre = 72.0 / 25.4;
    const PMRect bounds = pageBounds(db, page);
    return {bounds.left + left * kPointsPerMillimetre, bounds.top + top * kPointsPerMillimetre,
            bounds.left + right * kPointsPerMillimetre, bounds.top + bottom * kPointsPerMillimetre};
}

// The page template of the two-column plans: a left and a right page with the same frames, each
// over one cell of plans "12" and "13" (frame orders 6 down to 1 give the mount order), two
// furniture frames of orders 2 and 1, and key-letter frames of orders 3, 1, 2 beside the galley.
bool pageTwoColumns(const std::filesystem::path& folder) {
    IDataBase* db = newDocument(u"TPL-page-2col", kA4Width, kA4Height, 2, false, 2);
    for (int32_t page = 0; page < 2; ++page) {
        const UID spread = spreadOfPage(db, page);
        textFrame(db, spread, cellBox(db, page, 12.7, 14, 197.3, 21), u"Fasteners", ofKind(kFurniture, 2));
        textFrame(db, spread, cellBox(db, page, 12.7, 270, 120, 276), u"Prices in EUR excluding VAT",
                  ofKind(kFurniture, 1));
        textFrame(db, spread, cellBox(db, page, 12.7, 25, 102.3, 90), u"", ofKind(kObject, 6));
        textFrame(db, spread, cellBox(db, page, 107.7, 25, 197.3, 90), u"", ofKind(kObject, 5));
        mark(db, Graphics::CreateGraphicFrame(db, spread, cellBox(db, page, 12.7, 95, 102.3, 150)), ofKind(kAsset, 4));
        textFrame(db, spread, cellBox(db, page, 107.7, 95, 197.3, 105), u"", ofKind(kText, 3));
        textFrame(db, spread, cellBox(db, page, 107.7, 110, 197.3, 200), u"", ofKind(kGalleyText, 2));
        const int32_t keyLetters[] = {3, 1, 2};
        for (int32_t at = 0; at < 3; ++at)
            textFrame(db, spread, cellBox(db, page, 102.8, 110 + 12 * at, 107.2, 118 + 12 * at),
                      std::u16string(1, static_cast<char16_t>(u'A' + at)), ofKind(kKeyLetter, keyLetters[at]));
        textFrame(db, spread, cellBox(db, page, 12.7, 205, 102.3, 265), u"", ofKind(kModule, 1));
    }
    stamp(db, u"TPL-page-2col", dtpVORNDocDataHolder::kPageTemplate);
    return save(db, folder / "page-2col.vdoc");
}

// The layout that plan "14" picks its page up from: page 2 holds furniture, P-100's frame, a group
// of P-200's frames (the group itself carries no object), a plan note and a plain frame on the
// note layer; page 1 holds another product so that the wrong page would show.
bool pickupLayout(const std::filesystem::path& folder) {
    IDataBase* db = newDocument(u"DOC-pickup", kA4Width, kA4Height, 1, false, 2);
    const UID notes = DocumentStructure::NewLayer(db, PMString(u"Notes"), true, false, true);
    textFrame(db, spreadOfPage(db, 0), cellBox(db, 0, 12.7, 25, 197.3, 60), u"Hex nut M8",
              {kObject, u"P-400", u"Product", u"name"});
    const UID spread = spreadOfPage(db, 1);
    textFrame(db, spread, cellBox(db, 1, 12.7, 14, 197.3, 21), u"Fasteners", ofKind(kFurniture, 1));
    textFrame(db, spread, cellBox(db, 1, 12.7, 25, 102.3, 60), u"Hex bolt M8x40",
              {kObject, u"P-100", u"Product", u"name"});
    const UID group = DocumentModel::CreatePageItem(db, spread, cellBox(db, 1, 107.7, 25, 197.3, 90), kInvalidUID,
                                                    kGroupItemBoss);
    textFrame(db, group, cellBox(db, 1, 107.7, 25, 197.3, 45), u"Hex bolt M8x60",
              {kObject, u"P-200", u"Product", u"name"});
    textFrame(db, group, cellBox(db, 1, 107.7, 50, 197.3, 90), u"Zinc-plated steel, strength 8.8, partial thread.",
              {kObject, u"P-200", u"Product", u"description"});
    Data note = ofKind(0);
    note.noteID = u"C-old";
    textFrame(db, spread, cellBox(db, 1, 12.7, 100, 60, 115), u"Old plan note", note, notes);
    textFrame(db, spread, cellBox(db, 1, 65, 100, 102.3, 115), u"Loose text", {}, notes);
    stamp(db, u"DOC-pickup", dtpVORNDocDataHolder::kPageTemplate);
    return save(db, folder / "pickup.vdoc");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--pictures") return writeProductPictures(argv[2]) ? 0 : 1;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER | --pictures FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    HostApp app;
    app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources());
    app.Startup();
    const bool ok = product(folder, u"TPL-product", "product.vdoc", ProductKind::kPlain) &&
                    product(folder, u"TPL-product-variant", "product-variant.vdoc", ProductKind::kVariantInfo) &&
                    product(folder, u"TPL-product-table", "product-table.vdoc", ProductKind::kVariantsTable) &&
                    columnProduct(folder) && rangeProduct(folder, u"TPL-cat-product", "cat-product.vdoc", false) &&
                    rangeProduct(folder, u"TPL-cat-product-specs", "cat-product-specs.vdoc", true) && price(folder) &&
                    galley(folder) && layout(folder) && publication(folder) &&
                    pageTwoColumns(folder) && pickupLayout(folder) && galleyWithKeyLetters(folder);
    app.Shutdown();
    return ok ? 0 : 1;
}
