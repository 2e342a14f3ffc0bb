// The object-retrieval answers turned into records: object details with term values, referenced
// details and flags, asset details and their edit dates, tables, page plans, plan states, mount
// settings and table-mount steps. No server: the schema objects are built here.

#include "dbTestSupport.h"
#include "dtpLimits.h"
#include "dtpObjectDetailAdaptor.h"
#include "dtpUserMessageHandler.h"

#include "SoapContext.h"
#include "vornSoap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Builds the optional elements of wire objects, which are pointers where null means absent. What
// it allocates belongs to the soap context, so tests do not delete it, and it must not be used
// after the Wire is gone. The count -1 asks gSOAP for a single object instead of an array.
class Wire {
public:
    std::string* text(const std::string& value) {
        std::string* s = soap_new_std__string(soap, -1);
        *s = value;
        return s;
    }
    int* number(int value) {
        int* n = soap_new_int(soap, -1);
        *n = value;
        return n;
    }
    bool* flag(bool value) {
        bool* b = soap_new_bool(soap, -1);
        *b = value;
        return b;
    }
    // Must stay in front of soap, which is initialised from it.
    SoapContext context;
    struct soap* soap = context.get();
};

using dbtest::kEnglish;
using dbtest::kMain;

class dtpObjectDetailAdaptorTest : public testing::Test {
protected:
    // User messages gather in a process-wide recorder; the mount test counts them and needs to
    // start from none.
    void SetUp() override { dtpUserMessageRecorder::getInstance().clear(); }
    Wire wire;
    // Passed through the conversions: it says whether content may be fetched from the server and
    // counts the fetches that failed.
    dtpObjectDetailAdaptor::Downloads downloads;
};

}  // namespace

TEST_F(dtpObjectDetailAdaptorTest, TermValuesBecomeOneValuePerPriceNumber) {
    obj__AttributeValue* price = soap_new_obj__AttributeValue(wire.soap, -1);
    price->attribID = "price";
    // Belongs to the attribute as a whole and is copied to the value made from each term.
    price->termItem = wire.number(7);
    // Two terms under one attribute have to become two values, told apart by price numbers 1 and
    // 2.
    for (int n : {1, 2}) {
        obj__TermValue* term = soap_new_obj__TermValue(wire.soap, -1);
        term->number = n;
        term->value = n == 1 ? "0.35\x01" : "0.29";
        price->termValues.push_back(term);
    }
    obj__AttributeValue* plain = soap_new_obj__AttributeValue(wire.soap, -1);
    // The u after the escape is no hex digit, so the escape ends by itself. Where a hex digit such
    // as B follows, the literal is split, or the digit would become part of the escape.
    plain->attribID = "feat\x01ures";
    // Characters XML does not allow go: bell, escape, the rest of the controls, U+FFFE and U+FFFF;
    // tab and line breaks stay, and so does a right-to-left mark, which XML allows.
    plain->attribValue = {"DIN\x01 933", "", "Zinc", "\x07" "Bell\x1b[31m\x0b\x0c\x1f\t\n\r\xef\xbf\xbe\xef\xbf\xbf\xe2\x80\x8f!",
                          "\x07\x1b"};
    plain->termValues.push_back(nullptr);  // one absent term: a plain value
    plain->termItem = wire.number(3);       // not used for plain values
    plain->refTypeID = wire.text("accessory");
    plain->paraStyleName = wire.text("Body");

    // Three values result: two from the price terms, none from the null entry and one from the
    // plain attribute.
    const std::vector<dtpAttributeValue> values =
        dtpObjectDetailAdaptor::toAttributeValues({price, nullptr, plain}, kEnglish, kMain, downloads);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0].attribID.priceNumber, 1);
    EXPECT_EQ(values[0].attribID.termItem, 7);
    EXPECT_EQ(values[0].values, std::vector<std::u16string>{u"0.35\x01"});  // term texts keep 0x01
    EXPECT_EQ(values[1].attribID.priceNumber, 2);
    EXPECT_EQ(values[1].values, std::vector<std::u16string>{u"0.29"});
    EXPECT_EQ(values[2].attribID.id, u"features");
    EXPECT_EQ(values[2].attribID.termItem, 0);
    // The reference type of the wire attribute ends up as the source reference of the attribute
    // ID.
    EXPECT_EQ(values[2].attribID.sourceRef.id, u"accessory");
    // Five texts go in and three come out. The empty one is dropped, and so is the last, which is
    // empty once its control characters are gone. Of the colour sequence only the escape character
    // goes; its printable rest stays.
    EXPECT_EQ(values[2].values, (std::vector<std::u16string>{u"DIN 933", u"Zinc", u"Bell[31m\t\n\r\u200f!"}));
    EXPECT_EQ(values[2].paraStyleName, u"Body");
}

// Nested details are filed in a map by the way they are referenced: by reference type where there
// is one, otherwise under a key made from the node filter. Details with the same key share one
// list in wire order.
TEST_F(dtpObjectDetailAdaptorTest, ReferencedDetailsAreGroupedByReferenceAndNodeFilter) {
    obj__ObjectDetail* root = soap_new_obj__ObjectDetail(wire.soap, -1);
    root->status = "OK";
    root->objectID = wire.text("P-100");
    root->objectType = wire.text("Product");
    root->isModule = wire.flag(true);
    for (const char* id : {"P-300", "P-400"}) {
        obj__ObjectDetail* child = soap_new_obj__ObjectDetail(wire.soap, -1);
        child->objectID = wire.text(id);
        // No reference type is set for these two, so the filter decides and both land under the
        // key that pseudoChildrenID gives for Products.
        child->nodeFilter = wire.text("Products");
        root->objectDetail.push_back(child);
    }
    obj__ObjectDetail* accessory = soap_new_obj__ObjectDetail(wire.soap, -1);
    accessory->objectID = wire.text("P-200");
    // With a reference type the detail gets a list of its own under that type, apart from the
    // children.
    accessory->refTypeID = wire.text("accessory");
    root->refObjects = {nullptr, accessory};
    obj__AutoPage* autoPage = soap_new_obj__AutoPage(wire.soap, -1);
    obj__ObjectRef* ref = soap_new_obj__ObjectRef(wire.soap, -1);
    ref->objectID = "P-1\x01";
    ref->objectTypeID = "Product";
    autoPage->objects = {ref, nullptr};
    root->autoPage = autoPage;

    const dtpObjectDetail detail = dtpObjectDetailAdaptor::toObjectDetail(root, downloads);
    EXPECT_EQ(detail.objectRef, dtpVORNObjectRef(u"P-100", u"Product"));
    EXPECT_TRUE(detail.isModule);
    // This flag was not set on the wire; an absent flag reads as false.
    EXPECT_FALSE(detail.isMarketPublication);
    const auto children = detail.referencedDetails.find(dtpAttribID::pseudoChildrenID(u"Products").sourceRef);
    // Has to stop the test, because the iterator is dereferenced next.
    ASSERT_NE(children, detail.referencedDetails.end());
    ASSERT_EQ(children->second.size(), 2u);
    EXPECT_EQ(children->second[1].objectRef.objectID, u"P-400");
    const auto accessories = detail.referencedDetails.find(dtpAttribID::SourceRefID(u"accessory"));
    ASSERT_NE(accessories, detail.referencedDetails.end());
    EXPECT_EQ(accessories->second.size(), 1u);
    // Nil entries of lists are skipped.
    ASSERT_EQ(detail.autoPageObjects.size(), 1u);
    EXPECT_EQ(detail.autoPageObjects[0].objectID, u"P-1");
    EXPECT_EQ(dtpObjectDetailAdaptor::toObjectDetails({nullptr, root}, downloads).size(), 1u);
    // A null detail gives a default record, and its status is OK rather than an error.
    EXPECT_TRUE(dtpObjectDetailAdaptor::toObjectDetail(nullptr, downloads).status == u"OK");
}

// The asset asks for a download, but downloads are not allowed. Content sent along in the answer
// is used, and the skipped download does not count as a failure.
TEST_F(dtpObjectDetailAdaptorTest, AssetDetailWithoutDownload) {
    obj__AssetDetail* asset = soap_new_obj__AssetDetail(wire.soap, -1);
    asset->name = "bolt\x01.png";
    asset->referenceType = "mainImage";
    asset->refObjectID = "A-1";
    asset->refObjectTypeID = "Asset";
    asset->refObjectVersion = "3";
    asset->editDate = "05.11.98 07:08:09";
    asset->width = 8.5;
    asset->needsDownload = wire.flag(true);
    asset->sizeString = wire.text("1234");
    static unsigned char bytes[] = {'a', 'b', 'c'};
    // The chunk only points at the bytes. It is listed twice below, so the content must be the
    // pieces joined in order: abc and abc give abcabc.
    xsd__base64Binary chunk;
    chunk.__ptr = bytes;
    chunk.__size = 3;
    asset->content = {chunk, chunk};
    // Without this line the conversion would try to fetch the content, as the next test shows.
    downloads.allowed = false;
    const dtpAssetDetail detail = dtpObjectDetailAdaptor::toAssetDetail(asset, kEnglish, kMain, downloads);
    EXPECT_EQ(detail.name, u"bolt.png");
    EXPECT_EQ(detail.attribID.id, u"mainImage");
    EXPECT_EQ(detail.assetRef, dtpVORNObjectRef(u"A-1", u"Asset"));
    EXPECT_EQ(std::string(detail.content.begin(), detail.content.end()), "abcabc");
    EXPECT_EQ(detail.width, 8.5);
    // The fields run from second, minute and hour to day, month and year. Unlike struct tm, the
    // month counts from 1 and the year is written in full, so 05.11.98 07:08:09 gives 9, 8, 7, 5,
    // 11, 1998.
    EXPECT_EQ(detail.editDate, (dtpAssetDetail::EditDate{9, 8, 7, 5, 11, 1998, 0, 0, 0}));
    EXPECT_TRUE(detail.relativePath.empty());
    EXPECT_EQ(downloads.failures, 0);
}

TEST_F(dtpObjectDetailAdaptorTest, DownloadThatCannotRunIsCountedAsFailure) {
    // Not connected: the download fails, the content stays empty and the failure is counted.
    obj__AssetDetail* asset = soap_new_obj__AssetDetail(wire.soap, -1);
    asset->refObjectID = "A-1";
    asset->refObjectTypeID = "Asset";
    // Downloads are allowed by default, so this flag alone starts the attempt.
    asset->needsDownload = wire.flag(true);
    const dtpAssetDetail detail = dtpObjectDetailAdaptor::toAssetDetail(asset, kEnglish, kMain, downloads);
    EXPECT_TRUE(detail.content.empty());
    EXPECT_EQ(downloads.failures, 1);
}

TEST_F(dtpObjectDetailAdaptorTest, EditDates) {
    // The expected record lists seconds first, and three trailing fields stay 0. Dots, slashes and
    // dashes separate parts alike, extra spaces are skipped, and a missing time reads as 0:00:00.
    const struct {
        const char* text;
        dtpAssetDetail::EditDate date;
    } cases[] = {
        // Two-digit years in the window 1950 to 2049.
        {"05.11.98 07:08:09", {9, 8, 7, 5, 11, 1998, 0, 0, 0}},
        {"05.11.50 07:08:09", {9, 8, 7, 5, 11, 1950, 0, 0, 0}},
        {"05.11.49 07:08:09", {9, 8, 7, 5, 11, 2049, 0, 0, 0}},
        {"05.11.00 07:08:09", {9, 8, 7, 5, 11, 2000, 0, 0, 0}},
        {"05.11.21 07:08:09", {9, 8, 7, 5, 11, 2021, 0, 0, 0}},
        {" 1/2/2024   13-05-00", {0, 5, 13, 1, 2, 2024, 0, 0, 0}},
        {"1.2.1998", {0, 0, 0, 1, 2, 1998, 0, 0, 0}},
        // Without a readable year there is no date.
        {"", {}},
        {"24.12.x 10:00:00", {}},
        {"24.12", {}},
    };
    // An unreadable year discards the whole date: 24.12 has a usable day and month, yet the record
    // must equal an empty one. The text is printed on failure to tell which case it was.
    for (const auto& c : cases) EXPECT_EQ(dtpObjectDetailAdaptor::parseEditDate(c.text), c.date) << c.text;
}

// Covers how a table is read: nil columns, rows, cells and references are left out, spans are at
// least 1, texts and IDs are cleaned, and the row types are mapped to kinds.
TEST_F(dtpObjectDetailAdaptorTest, TableFromTheWire) {
    obj__ComplexTable* table = soap_new_obj__ComplexTable(wire.soap, -1);
    table->tableType = "specs";
    table->strokeDrawingOrder = 0;
    // Only the width is given. The height stays absent and must read as a dimension with unit 0.
    table->width = soap_new_obj__TableDimension(wire.soap, -1);
    table->width->size = 90;
    table->width->unit = 1;
    table->width->noGrow = wire.flag(true);
    obj__TableColumn* column = soap_new_obj__TableColumn(wire.soap, -1);
    column->columnTypeID = wire.text("label");
    table->columns = {column, nullptr};
    obj__TableRow* header = soap_new_obj__TableRow(wire.soap, -1);
    header->type = wire.number(1);
    obj__TableCell* cell = soap_new_obj__TableCell(wire.soap, -1);
    cell->content = "Tech\x01nical";
    // A span of 0 is raised to 1, since a cell covers at least its own row; the column span of 2
    // is kept.
    cell->rowSpan = 0;
    cell->colSpan = 2;
    cell->vjust = 1;
    cell->ruleBelow = wire.text("Thin");
    header->cells = {cell, nullptr};
    obj__TableRow* body = soap_new_obj__TableRow(wire.soap, -1);
    body->type = wire.number(2);
    obj__TableCell* referencing = soap_new_obj__TableCell(wire.soap, -1);
    obj__Reference* reference = soap_new_obj__Reference(wire.soap, -1);
    reference->objectID = wire.text("P-100");
    // The stray control character must go from the type, or the reference would not equal P-100 of
    // type Product.
    reference->objectTypeID = "Prod\x01uct";
    reference->attribID = wire.text("price");
    reference->priceN = wire.number(2);
    reference->refType = wire.number(3);
    reference->startPos = 1;
    reference->endPos = 5;
    reference->referenceID = wire.text("acc");
    referencing->references = {reference, nullptr};
    body->cells = {referencing};
    obj__TableRow* footer = soap_new_obj__TableRow(wire.soap, -1);
    // Type 1 is a header and type 2 a body row; the unlisted value 99 comes out as a footer.
    footer->type = wire.number(99);
    table->rows = {header, nullptr, body, footer};

    dtpTable t = dtpObjectDetailAdaptor::toTable(table, kEnglish, kMain, downloads);
    EXPECT_EQ(t.fTableType.id, u"specs");
    EXPECT_EQ(t.fStrokeDrawingOrder, 0);
    EXPECT_TRUE(t.fWidth.fNoGrow);
    EXPECT_EQ(t.fWidth.fSize, 90);
    EXPECT_EQ(t.fHeight.fUnit, 0);
    ASSERT_EQ(t.fColumns.size(), 1u);  // nil entries are skipped
    EXPECT_EQ(t.fColumns[0].fColumnTypeID, u"label");
    ASSERT_EQ(t.fRows.size(), 3u);  // an absent row is skipped
    EXPECT_EQ(t.fRows[0].fRowKind, dtpTable::kHeaderRow);
    EXPECT_EQ(t.fRows[1].fRowKind, dtpTable::kBodyRow);
    EXPECT_EQ(t.fRows[2].fRowKind, dtpTable::kFooterRow);
    // Refers into t, as item does further down. Both are invalid once t is assigned again for the
    // plug-in case, so they must not be used after that.
    const dtpTable::Cell& c = t.fRows[0].fCells[0];
    EXPECT_EQ(t.fRows[0].fCells.size(), 1u);
    EXPECT_EQ(c.fRowSpan, 1);
    EXPECT_EQ(c.fColSpan, 2);
    EXPECT_EQ(c.fContent, u"Technical");
    EXPECT_EQ(c.fRuleBelow, u"Thin");
    ASSERT_EQ(c.fContentItems.size(), 1u);  // a cell without references gets one empty item
    EXPECT_EQ(c.fContentItems[0].fRefType, 0u);
    EXPECT_TRUE(c.fHasReferences);
    const dtpTable::ContentItem& item = t.fRows[1].fCells[0].fContentItems.at(0);
    EXPECT_EQ(t.fRows[1].fCells[0].fContentItems.size(), 1u);
    EXPECT_EQ(item.fRefType, 3u);
    EXPECT_EQ(item.fObject, dtpVORNObjectRef(u"P-100", u"Product"));
    EXPECT_EQ(item.fAttribID.priceNumber, 2);
    // The referenceID on the wire becomes the attribute reference inside the attribute ID, next to
    // the price number.
    EXPECT_EQ(item.fAttribID.attributeRef.id, u"acc");
    EXPECT_EQ(item.fEndPos, 5);

    // With a mount plug-in every row is a body row.
    table->mountPlugin = wire.text("rowsPerFrame");
    t = dtpObjectDetailAdaptor::toTable(table, kEnglish, kMain, downloads);
    for (const dtpTable::Row& row : t.fRows) EXPECT_EQ(row.fRowKind, dtpTable::kBodyRow);
}

// A cell whose bounds are no position on a page is left out of the plan (and logged, named).
TEST_F(dtpObjectDetailAdaptorTest, PlanCellsBeyondThePageOrNotFiniteAreLeftOut) {
    // The limit itself still counts as on the page, on either side of zero. The case past it uses
    // the next larger double, the smallest step beyond. NaN is false in each ordering comparison,
    // so a test that only asks whether a bound is too large would let it through.
    const double limit = dtpLimits::kMaxPlanPositionMm, inf = std::numeric_limits<double>::infinity();
    // Each rejected case has one bad bound and three good ones, and together they cover left, top,
    // right and bottom, so a check that forgets a side is noticed.
    const struct {
        const char* id;
        double l, t, r, b;
        bool kept;
    } cases[] = {
        {"usual", 10, 20, 100, 200, true},
        {"at the limit", -limit, -limit, limit, limit, true},
        {"past it", 0, 0, std::nextafter(limit, inf), 10, false},
        {"past it before", 0, -limit - 1, 10, 10, false},
        {"huge", 1e308, 0, 10, 10, false},
        {"not a number", 0, std::nan(""), 10, 10, false},
        {"infinite", 0, 0, 10, -inf, false},
    };
    obj__PagePlan* plan = soap_new_obj__PagePlan(wire.soap, -1);
    for (const auto& c : cases) {
        obj__PageCell* cell = soap_new_obj__PageCell(wire.soap, -1);
        cell->cellId = wire.text(c.id);
        cell->l = c.l, cell->t = c.t, cell->r = c.r, cell->b = c.b;
        plan->cells.push_back(cell);
    }
    // The expected IDs come from the table itself and are compared as a list, so the order of the
    // cells that stay is tested as well.
    std::vector<std::u16string> kept, expected;
    for (const dtpPagePlan::Cell& cell : dtpObjectDetailAdaptor::toPagePlan(plan).cells) kept.push_back(cell.cellID);
    for (const auto& c : cases)
        if (c.kept) expected.push_back(dtpVORNStringUtils::fromUTF8(c.id));
    EXPECT_EQ(kept, expected);
}

TEST_F(dtpObjectDetailAdaptorTest, PagePlanCellsVariantsAndStates) {
    obj__PagePlan* plan = soap_new_obj__PagePlan(wire.soap, -1);
    plan->status = "OK";
    // The empty ID in the middle is dropped, leaving two.
    plan->versionObjectIDList = {"V-1", "", "V-2"};
    // Only an ID is sent; the conversion adds the type DTPDocument, without which the reference
    // would be incomplete.
    plan->pageTemplateObjectID = wire.text("TPL");
    plan->documentPageCount = 4;
    // The wire modes are not the kinds used in the plan: 2 and 3 change places, 1 stays 1 and the
    // unknown 7 becomes 0. The note status is set on all four to show that only mode 3 carries it
    // over.
    for (int mode : {1, 2, 3, 7}) {
        obj__PageCell* cell = soap_new_obj__PageCell(wire.soap, -1);
        cell->mode = mode;
        cell->noteStatus = wire.flag(true);
        plan->cells.push_back(cell);
    }
    plan->cells.push_back(nullptr);
    obj__CellMount* mount = soap_new_obj__CellMount(wire.soap, -1);
    mount->placeObjectID = wire.text("TPL-product");
    mount->filterVersionObjectIDList = {"V-1", ""};
    plan->cells[0]->mounts = {mount, nullptr};
    obj__PlanVariant* variant = soap_new_obj__PlanVariant(wire.soap, -1);
    variant->name = "Standard";
    // Price variants use the same wire type as plan variants, nested one level down.
    variant->priceVariants.push_back(soap_new_obj__PlanVariant(wire.soap, -1));
    variant->priceVariants[0]->name = "Dealer";
    plan->planVariants = {variant, nullptr};

    const dtpPagePlan converted = dtpObjectDetailAdaptor::toPagePlan(plan);
    EXPECT_EQ(converted.versionObjectIDs, (std::vector<std::u16string>{u"V-1", u"V-2"}));
    EXPECT_EQ(converted.pageTemplate, dtpVORNObjectRef(u"TPL", u"DTPDocument"));
    EXPECT_TRUE(converted.publicationSection.objectID.empty());
    EXPECT_EQ(converted.documentPageCount, 4);
    ASSERT_EQ(converted.cells.size(), 4u);
    EXPECT_EQ(converted.cells[0].kind, 1);
    EXPECT_FALSE(converted.cells[0].noteStatus);  // only a wire mode 3 takes the note status
    EXPECT_EQ(converted.cells[1].kind, 3);
    EXPECT_EQ(converted.cells[2].kind, 2);
    EXPECT_TRUE(converted.cells[2].noteStatus);
    EXPECT_EQ(converted.cells[3].kind, 0);
    ASSERT_EQ(converted.cells[0].mounts.size(), 1u);
    EXPECT_EQ(converted.cells[0].mounts[0].placeObject, dtpVORNObjectRef(u"TPL-product", u"DTPDocument"));
    EXPECT_EQ(converted.cells[0].mounts[0].filterVersionObjectIDList, std::vector<std::u16string>{u"V-1"});
    ASSERT_EQ(converted.planVariants.size(), 1u);
    EXPECT_EQ(converted.planVariants[0].priceVariants.at(0).name, u"Dealer");

    // The same plan converted again with a section ID: the empty reference from before is now one
    // of type PublicationSection.
    plan->pubSectionObjectID = wire.text("S-1");
    EXPECT_EQ(dtpObjectDetailAdaptor::toPagePlan(plan).publicationSection,
              dtpVORNObjectRef(u"S-1", u"PublicationSection"));

    std::vector<obj__PagePlanState*> states;
    // The cast gives the null the type int*, as all entries of a braced list in a loop must have
    // one type. An absent state and a state of 0 both read as 1, while 1 on the wire reads as 0
    // and 3 stays 3.
    for (int* state : {wire.number(1), wire.number(3), static_cast<int*>(nullptr), wire.number(0)}) {
        obj__PagePlanState* s = soap_new_obj__PagePlanState(wire.soap, -1);
        s->pageNumber = 5;
        s->planID = wire.text("PP-1");
        s->state = state;
        states.push_back(s);
    }
    states.push_back(nullptr);
    const std::vector<dtpPagePlanState> read = dtpObjectDetailAdaptor::toPagePlanStates(states);
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[0].state, 0);
    EXPECT_EQ(read[1].state, 3);
    EXPECT_EQ(read[2].state, 1);
    EXPECT_EQ(read[3].state, 1);
    // Nothing above sets a status, and OK is what the record must then hold.
    EXPECT_EQ(read[0].status, u"OK");
    EXPECT_EQ(read[0].planID, u"PP-1");
}

// A cell's node entries in wire order: texts cleaned, a pickup document without a type taken as a
// layout document, one without an ID left empty; absent entries and entries naming no object are
// left out.
TEST_F(dtpObjectDetailAdaptorTest, PagePlanCellNodeEntries) {
    // The pointers tell an absent element from an empty one: null leaves the wire field unset, an
    // empty text is sent as such.
    struct WireNode {
        const char* id;
        const char* type;
        const char* document;  // null: absent
        const char* documentType;
        const char* revision;
        bool* done;
    };
    // The literals are split after the escape because the digit that follows would otherwise be
    // read as part of it.
    const WireNode nodes[] = {
        {"P-\x01" "1", "Product", "DOC-\x01" "2", "DTPDocument", "4", wire.flag(true)},
        {"P-2", "Product", "DOC-3", nullptr, nullptr, nullptr},
        {"P-3", "Product", "", "DTPDocument", "1", wire.flag(false)},
        {"P-4", "Product", nullptr, nullptr, nullptr, nullptr},
        {"", "Product", "DOC-2", nullptr, "1", nullptr},
        {"P-5", "", "DOC-2", nullptr, "1", nullptr},
    };
    obj__PageCell* cell = soap_new_obj__PageCell(wire.soap, -1);
    for (const WireNode& n : nodes) {
        obj__CellNode* node = soap_new_obj__CellNode(wire.soap, -1);
        node->nodeID = n.id;
        node->nodeType = n.type;
        if (n.document) node->pickupDocumentID = wire.text(n.document);
        if (n.documentType) node->pickupType = wire.text(n.documentType);
        if (n.revision) node->pickupRevision = wire.text(n.revision);
        node->pickupDone = n.done;
        cell->nodes.push_back(node);
    }
    // A nil entry right after the first one must be skipped without ending the list or disturbing
    // the order.
    cell->nodes.insert(cell->nodes.begin() + 1, nullptr);
    obj__PagePlan* plan = soap_new_obj__PagePlan(wire.soap, -1);
    plan->cells = {cell};

    const dtpPagePlan converted = dtpObjectDetailAdaptor::toPagePlan(plan);
    ASSERT_EQ(converted.cells.size(), 1u);
    const std::vector<dtpPagePlan::NodeEntry>& read = converted.cells[0].nodes;
    // Seven entries go in. The nil one, the one without an ID and the one without a type drop out.
    // The check must stop the test, as the loop below uses the size to index four expected
    // entries.
    ASSERT_EQ(read.size(), 4u);
    // In the third entry the pickup document has an empty ID, so its type is dropped as well,
    // while the revision 1 is kept.
    const struct {
        dtpVORNObjectRef object;
        dtpVORNObjectRef document;
        const char16_t* revision;
        bool done;
    } expected[] = {
        {{u"P-1", u"Product"}, {u"DOC-2", u"DTPDocument"}, u"4", true},
        {{u"P-2", u"Product"}, {u"DOC-3", u"DTPDocument"}, u"", false},
        {{u"P-3", u"Product"}, {}, u"1", false},
        {{u"P-4", u"Product"}, {}, u"", false},
    };
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].object, expected[i].object) << i;
        EXPECT_EQ(read[i].pickupDocument, expected[i].document) << i;
        EXPECT_EQ(read[i].pickupRevision, expected[i].revision) << i;
        EXPECT_EQ(read[i].pickupDone, expected[i].done) << i;
    }
}

// Values outside the known range fall back to defaults, and absent ones take theirs; the section
// rules are picked by name, with the last match deciding.
TEST_F(dtpObjectDetailAdaptorTest, MountSettings) {
    obj__MountResponse* response = soap_new_obj__MountResponse(wire.soap, -1);
    response->continuationNotesPosition = wire.number(2);
    response->justifyOption = wire.number(7);
    obj__MountInfo* info = soap_new_obj__MountInfo(wire.soap, -1);
    // An option of 0 means that nothing is mounted; it is also why the printed form further down
    // is just NO MOUNT.
    info->mountOption = 0;
    // Has no matching position and must come out as 0, just as the notes position 2 and the
    // justify option 7 set above do.
    info->mountPosition = 9;
    info->overrideGapCalcMethod = 2;
    info->scriptEventHandler = {"a\x01", "", "b"};
    response->value = {info, nullptr};
    // Three rules with one name show that later ones override earlier ones: the action 2 wins, has
    // no valid side and leaves 0.
    for (const char* action : {"0", "1", "2"}) {
        obj__MountRule* rule = soap_new_obj__MountRule(wire.soap, -1);
        rule->ruleName = "SectionEndPageSide";
        rule->ruleAction = action;
        response->sectionRules.push_back(rule);
    }
    obj__MountRule* other = soap_new_obj__MountRule(wire.soap, -1);
    // Differs from the rule name only in case. It stands last, so if case were ignored its action
    // 1 would win and give side 2 instead of 0.
    other->ruleName = "sectionendpageside";
    other->ruleAction = "1";
    response->sectionRules.push_back(other);

    dtpMount::Response converted = dtpObjectDetailAdaptor::toMountResponse(response, kEnglish, kMain, downloads);
    EXPECT_EQ(converted.minPages, 2);
    EXPECT_EQ(converted.continuationNotesPosition, 0);
    EXPECT_EQ(converted.justify, 0);
    EXPECT_EQ(converted.endSectionSide, 0);  // the last matching rule, "2", is illegal
    // One message for the whole conversion, although several other values were replaced by
    // defaults too.
    EXPECT_EQ(dtpUserMessageRecorder::getInstance().messages().size(), 1u);
    ASSERT_EQ(converted.infos.size(), 1u);
    EXPECT_EQ(converted.infos[0].mountOption, dtpMount::Info::kNoMount);
    EXPECT_EQ(converted.infos[0].mountPosition, 0);
    EXPECT_EQ(converted.infos[0].gapCalculationMethod, 2);
    EXPECT_EQ(converted.infos[0].columnHandlingModel, 1);
    EXPECT_EQ(converted.infos[0].scriptEventHandlers, (std::vector<std::u16string>{u"a", u"b"}));
    EXPECT_EQ(converted.infos[0].toString(), u"NO MOUNT");

    // Cutting the list changes which rule is last. With the actions 0 and 1 left, 1 decides and
    // gives side 2; with only 0 left the side is 1.
    response->sectionRules.resize(2);
    converted = dtpObjectDetailAdaptor::toMountResponse(response, kEnglish, kMain, downloads);
    EXPECT_EQ(converted.endSectionSide, 2);
    response->sectionRules.resize(1);
    EXPECT_EQ(dtpObjectDetailAdaptor::toMountResponse(response, kEnglish, kMain, downloads).endSectionSide, 1);

    // Model numbers move up by one, 1 to 2 and 2 to 3. Others fall back to 1, which is also the
    // value for an absent model.
    for (const auto& [model, expected] : std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {5, 1}}) {
        info->columnHandlingModel = wire.number(model);
        EXPECT_EQ(dtpObjectDetailAdaptor::toMountInfo(info, kEnglish, kMain, downloads).columnHandlingModel,
                  expected);
    }
}

TEST_F(dtpObjectDetailAdaptorTest, TableMountReplies) {
    obj__TableMountedResponse* response = soap_new_obj__TableMountedResponse(wire.soap, -1);
    response->state = "Unknown plug-in state";
    // No known step has this number, so the reply is an error and the state text is passed on as
    // its status.
    response->action = 9;
    dtpTableMount::Response converted =
        dtpObjectDetailAdaptor::toTableMountResponse(response, kEnglish, kMain, downloads);
    EXPECT_EQ(converted.fPaginationReply, dtpTableMount::Response::kError);
    EXPECT_EQ(converted.status, u"Unknown plug-in state");
    // With a known action the status is OK, even though the state text on the wire is still the
    // old one.
    response->action = 3;
    converted = dtpObjectDetailAdaptor::toTableMountResponse(response, kEnglish, kMain, downloads);
    EXPECT_EQ(converted.fPaginationReply, 3);
    EXPECT_EQ(converted.status, u"OK");
    // No response at all means that there is nothing left to do, not an error.
    EXPECT_EQ(dtpObjectDetailAdaptor::toTableMountResponse(nullptr, kEnglish, kMain, downloads).fPaginationReply,
              dtpTableMount::Response::kDone);
}

TEST_F(dtpObjectDetailAdaptorTest, TypeAheadMatches) {
    obj__TypeAheadMatch* match = soap_new_obj__TypeAheadMatch(wire.soap, -1);
    match->name = "Hex bolt";
    match->userType = "Product";
    const std::vector<dtpTypeAheadResult> results = dtpObjectDetailAdaptor::toTypeAheadResults({match, nullptr});
    ASSERT_EQ(results.size(), 1u);
    // The path was not set on the wire and stays empty instead of being made up from the name.
    EXPECT_TRUE(results[0].path.empty());
    EXPECT_EQ(results[0].name, u"Hex bolt");
    EXPECT_EQ(results[0].userType, u"Product");
    // Plain text lists follow the same rules: empty entries go and control characters are removed.
    // The literal is split because d is a hex digit.
    EXPECT_EQ(dtpObjectDetailAdaptor::toTexts({"", "Pro\x01" "ducts"}), std::vector<std::u16string>{u"Products"});
}
