// The table reference in a story: placing a server table from its tag, leaving an unchanged one,
// replacing a changed one, returning an empty one to its tag, and keeping everything when the
// server cannot be asked or the table cannot be inserted.
#include "dtpTableRef.h"

#include "dtpPageItemTable.h"
#include "dtpQueryHolder.h"
#include "dtpTextRef.h"
#include "dtpRunContext.h"
#include "storyFakes.h"

#include <gtest/gtest.h>

namespace {

using namespace story_test;

// The O and TT values must agree with the object id and attribute id that
// TableValues::fetchTableValue expects; change both places together, or every fetch for this tag
// reports a failure.
const char16_t* const kTag = u"<VORNTABLE TT=\"specs\" O=\"P-100\" OT=\"Product\"/>";
// The story every test starts from: the table tag between two letters.
const std::u16string kTaggedStory = std::u16string(u"a") + kTag + u"b";

// The bolt's "specs": a header and two rows of two columns.
dtpTable specs(const char16_t* length = u"40 mm") {
    // fRows is not sized before the rows are filled, so this relies on getRow to extend the table;
    // the tests count on ending up with exactly three rows.
    dtpTable t;
    t.fTableType = dtpAttribID(u"specs");
    t.fColumns.resize(2);
    for (dtpTable::Column& c : t.fColumns) {
        c.fWidth.fUnit = dtpTableRef::kPointsUnit;
        // Two columns of 50 points add up to the 100 that getFrameWidth returns, so the table is
        // exactly as wide as the fake frame.
        c.fWidth.fSize = 50;
    }
    auto cell = [](const char16_t* text) {
        dtpTable::Cell c;
        c.fContent = text;
        return c;
    };
    // The header row has one cell although the table has two columns, so the number of columns has
    // to be read from fColumns and not from a row.
    t.getRow(0).fCells = {cell(u"Technical data")};
    t.getRow(1).fCells = {cell(u"Thread"), cell(u"M8")};
    t.getRow(2).fCells = {cell(u"Length"), cell(length)};
    return t;
}

// Declared ahead because the two classes need each other: a part refers to its story, and the
// story's makePart creates parts. The part's methods that touch the story are therefore defined
// below TableStory.
class TableStory;

// One placed table: the element of its marker in the story.
class TablePart : public dtpPageItemTableHelper {
public:
    // The part keeps only a reference and looks its element up anew on each call, so it must not
    // outlive the story.
    explicit TablePart(TableStory& story) : fStory(story) {}
    dtpXMLElement getXMLElement() override;
    void setXMLElement(const dtpRef& reference) override;
    bool getPositionRange(int64_t& start, int64_t& end) override;
    // The room the story's frame has left below the table.
    double getDistanceToFrameEnd(bool) override;
    void appendRows(const dtpTable&, int32_t first, int32_t end) override;
    double getRowHeight(int32_t) override { return 10; }

private:
    TableStory& fStory;
};

// A story whose tables are one character "T" under a "VORNTABLE" element.
class TableStory : public FakeStory {
public:
    using FakeStory::FakeStory;

    // Returns the first match in the element list, or null. The pointer leads into that list, so
    // fetch it again after text or elements have changed.
    FakeStory::Element* table() {
        for (Element& e : elements)
            if (e.element.name == dtpTableRef::kTagName) return &e;
        return nullptr;
    }
    // The part placed last stands furthest on.
    FakeStory::Element* lastTable() {
        FakeStory::Element* last = nullptr;
        for (Element& e : elements)
            if (e.element.name == dtpTableRef::kTagName && (!last || e.open > last->open)) last = &e;
        return last;
    }
    // Stands in for the host's insertion. A refusal returns null before anything is counted or
    // changed. Otherwise one character is inserted and then marked with the reference, and the
    // mark has to exist before the returned part is used, because the part finds its element
    // through lastTable().
    std::unique_ptr<dtpPageItem> insertTableFragment(dtpPageItem&, const dtpTable& inserted,
                                                     const dtpTableRef& reference, int32_t position, int32_t rowEnd,
                                                     bool, int32_t) override {
        if (refuseInsert) return nullptr;
        ++inserts;
        // Sets the counter instead of adding to it, so it describes the latest table only. With
        // specs() the first block ends at row 2, and appendRows(2, 3) then brings the counter to
        // 3.
        rows = rowEnd;
        insert(position, u"T");
        mark(reference, position, position + 1);
        columns = inserted.fColumns.size();
        return std::make_unique<dtpPageItemTable>(nullptr, makePart());
    }
    virtual std::unique_ptr<dtpPageItemTableHelper> makePart() { return std::make_unique<TablePart>(*this); }
    void convertTableUnit(TableMeasure&) override {}
    double getFrameWidth() override { return 100; }
    // Ignores the index and removes the first table, giving back where it stood, or -1 without
    // counting when there is none.
    int32_t deleteTable(int32_t) override {
        Element* e = table();
        if (!e) return -1;
        // Read before the erase, since the element behind e goes away with its text. The position
        // close still belongs to the element, hence the + 1 for the end.
        const int32_t at = e->open;
        erase(e->open, e->close + 1);
        ++deletes;
        return at;
    }
    // Goes through deleteTable, so returning to a tag counts as a deletion too. The tag text lands
    // where the table began; without a table nothing is inserted.
    void replaceTable(const std::u16string& tagText) override {
        const int32_t at = deleteTable(0);
        if (at >= 0) insert(at, tagText);
    }

    bool refuseInsert = false;
    // inserts and deletes add up over the story's whole life, while rows starts again with each
    // inserted table.
    int32_t inserts = 0, deletes = 0, rows = 0;
    double room = 1000;  // every row fits
    size_t columns = 0;
};

dtpXMLElement TablePart::getXMLElement() {
    FakeStory::Element* e = fStory.lastTable();
    return e ? e->element : dtpXMLElement();
}

void TablePart::setXMLElement(const dtpRef& reference) {
    // Takes over the attributes only; the element's name and its place in the text stay as they
    // were. Without a table the call does nothing.
    if (FakeStory::Element* e = fStory.lastTable()) e->element.attributes = reference.attributes;
}

// The end row is exclusive: first 2 and end 3 add one row.
void TablePart::appendRows(const dtpTable&, int32_t first, int32_t end) { fStory.rows += end - first; }

// The room is a fixed number set by the test and does not shrink as rows are added; a negative
// value means the table already runs past the frame's end.
double TablePart::getDistanceToFrameEnd(bool) { return fStory.room; }

bool TablePart::getPositionRange(int64_t& start, int64_t& end) {
    FakeStory::Element* e = fStory.lastTable();
    if (!e) return false;
    start = e->open;
    // The end handed out is exclusive, one past the element's last position.
    end = e->close + 1;
    return true;
}

// The server's table of the bolt; failing answers nothing.
class TableValues : public FakeValues {
public:
    dtpTable table = specs();
    dtpFetchResult<dtpTable> fetchTableValue(const dtpContextID&, const dtpWorkspaceID&, const dtpVORNObjectRef& object,
                                             const dtpAttribID& attribute, const std::u16string&,
                                             const std::u16string&) override {
        // Counted before the failure check, so unanswered fetches are included. A failing server
        // also returns before table is looked at, whatever it holds.
        ++fetches;
        if (failing) return dtpFetchResult<dtpTable>::failure(dtpFetchReason::kUnreachable);
        EXPECT_EQ(object.objectID, u"P-100");
        EXPECT_EQ(attribute.id, u"specs");
        return dtpFetchResult<dtpTable>(table);
    }
};

struct TableFrame : StoryFrame<TableStory> {
    using StoryFrame::StoryFrame;
    // Starts from index 0 each time, because the tests run several passes over the same item and
    // each one has to cover the whole story.
    void process() {
        item->setProcessToIndex(0);
        item->processRefs(dtpPageItemText::kProcessAll);
    }
    // The PV attribute holds the table's XML as it was placed, which the tests compare with
    // toXML(). An empty string also stands for a story without a table.
    std::u16string placedValue() { return story->table() ? story->table()->element.getAttribute(u"PV") : u""; }
};

class TableRefPlace : public ::testing::Test {
protected:
    // Neither object is handed to a frame; it is enough that they exist while the test runs, so
    // they are fixture members that are built before the test body.
    StoryFactory factory;
    TableValues server;
};

TEST_F(TableRefPlace, ATagBecomesATableAndAnUnchangedTableStays) {
    TableFrame frame(kTaggedStory);
    // Opened before the first pass and kept over both, so the counts add up. The table count
    // staying at 1 after the second pass shows that an unchanged table is not counted as an
    // update.
    dtpRunContext::Scope run;
    frame.process();
    EXPECT_EQ(frame.story->shown(), u"a[VORNTABLE|T]b");
    EXPECT_EQ(frame.placedValue(), specs().toXML());
    EXPECT_EQ(frame.story->rows, 3);  // the first block, then the rest in the same frame
    EXPECT_EQ(frame.story->columns, 2u);
    EXPECT_EQ(run.counts().getCount(dtpUpdateCounts::kTable), 1);

    frame.process();
    EXPECT_EQ(frame.story->inserts, 1);
    EXPECT_EQ(frame.story->deletes, 0);
    EXPECT_EQ(run.counts().getCount(dtpUpdateCounts::kTable), 1);
}

TEST_F(TableRefPlace, RowsThatDoNotFitWaitForALaterPass) {
    TableFrame frame(kTaggedStory);
    // With a negative room only the first block of two rows is placed, and the third row is left
    // to the pending reference.
    frame.story->room = -5;  // the first block already overruns the frame
    frame.process();
    EXPECT_EQ(frame.story->shown(), u"a[VORNTABLE|T]b");
    EXPECT_EQ(frame.story->rows, 2);
    dtpRef* pending = frame.item->getPendingRef();
    ASSERT_NE(pending, nullptr);

    frame.story->room = 1000;  // the frame has grown
    // Resumes at the row where the first pass stopped instead of inserting the table again: 2 rows
    // and the remaining one make 3.
    EXPECT_TRUE(pending->continuePlace(frame.item.get()));
    EXPECT_EQ(frame.story->rows, 3);
}

TEST_F(TableRefPlace, AChangedTableIsReplacedAndAnEmptyOneGoesBackToItsTag) {
    TableFrame frame(kTaggedStory);
    frame.process();

    // One cell differs, which is enough to replace the whole table: one deletion, and a second
    // insertion on top of the one from the first pass.
    server.table = specs(u"45 mm");
    frame.process();
    EXPECT_EQ(frame.story->deletes, 1);
    EXPECT_EQ(frame.story->inserts, 2);
    EXPECT_EQ(frame.story->shown(), u"a[VORNTABLE|T]b");
    EXPECT_EQ(frame.placedValue(), specs(u"45 mm").toXML());

    // A default table has neither rows nor columns. It is a valid answer saying there is no
    // content, unlike a failed fetch, which leaves the placed table alone.
    server.table = dtpTable();
    frame.process();
    EXPECT_EQ(frame.story->table(), nullptr);
    const std::u16string text = frame.story->shown();
    // rfind with position 0 can match only at the very start, so this is a prefix test. The rest
    // of the tag is not compared with kTag as a whole; only the TT attribute is looked for,
    // wherever it stands.
    EXPECT_EQ(text.rfind(u"a<VORNTABLE ", 0), 0u) << std::string(text.begin(), text.end());
    EXPECT_NE(text.find(u"TT=\"specs\""), std::u16string::npos);
}

TEST_F(TableRefPlace, ComparingWithTheServerFindsAChangedCellOrAnUnansweredServer) {
    TableFrame frame(kTaggedStory);
    frame.process();
    // Whether the frame's one table entry shows no difference from the server.
    const auto same = [&frame] {
        // The queries and the update data are built anew on each call, so that every comparison
        // sees what the server holds at that moment.
        dtpQueryHolder queries;
        dtpFrameUpdateData data = frame.item->getUpdateData(queries, false);
        std::vector<bool> results;
        for (auto& [key, items] : data.frames)
            for (dtpFrameUpdateData::UpdateItem& entry : items)
                if (entry.kind == dtpFrameUpdateData::kTable)
                    results.push_back(frame.item->compareFrameUpdateDataWithDB(data, entry, key, false));
        // Exactly one table entry is expected. The return below still guards against an empty
        // list, since a failed EXPECT does not stop the lambda and front() needs an element.
        EXPECT_EQ(results.size(), 1u);
        return !results.empty() && results.front();
    };
    EXPECT_TRUE(same());

    server.table = specs(u"45 mm");
    EXPECT_FALSE(same());

    // The matching table is put back first, so the failing server is the only possible reason for
    // the difference.
    server.table = specs();
    server.failing = true;
    EXPECT_FALSE(same());

    // A server without the table offers no update.
    server.failing = false;
    // Comparing treats an empty answer as no difference, although processing the same answer turns
    // the placed table back into its tag.
    server.table = dtpTable();
    EXPECT_TRUE(same());
}

TEST_F(TableRefPlace, WhatCannotBeFetchedOrInsertedStaysAsItWas) {
    // The tag stays a tag.
    TableFrame tag(kTaggedStory);
    server.failing = true;
    tag.process();
    EXPECT_EQ(tag.story->text, kTaggedStory);

    // The placed table stays, with its placed value.
    server.failing = false;
    TableFrame placed(kTaggedStory);
    placed.process();
    server.failing = true;
    // The server is failing and its table is empty at once: if the failure were mistaken for an
    // empty answer, the placed table would go back to its tag here.
    server.table = dtpTable();
    placed.process();
    EXPECT_EQ(placed.story->shown(), u"a[VORNTABLE|T]b");
    EXPECT_EQ(placed.placedValue(), specs().toXML());

    // A table the host cannot insert leaves the tag.
    server.failing = false;
    TableFrame refused(kTaggedStory);
    refused.story->refuseInsert = true;
    refused.process();
    EXPECT_EQ(refused.story->text, kTaggedStory);
}

// ---- a table reference taking another object

// One placed table of a story: the element at a fixed index of its element list.
class ElementPart : public dtpPageItemTableHelper {
public:
    // The index is fixed at construction, so the part is valid only while no element is added or
    // removed before it; at() throws when the index is past the end.
    ElementPart(FakeStory& story, size_t index) : fStory(story), fIndex(index) {}
    dtpXMLElement getXMLElement() override { return fStory.elements.at(fIndex).element; }
    void setXMLElement(const dtpRef& reference) override { fStory.elements.at(fIndex).element.attributes = reference.attributes; }

private:
    FakeStory& fStory;
    size_t fIndex;
};

// The frame's tables: every "VORNTABLE" element of the story, in story order.
class StoryTables : public dtpPageItemIterator {
public:
    explicit StoryTables(FakeStory& story) : fStory(story) {}
    bool hasNext() override {
        // hasNext itself moves forward, so call it once before each getCurrentItem. fAt starts at
        // the largest size_t value, and the first increment wraps it to 0, so the element at index
        // 0 is examined too.
        while (++fAt < fStory.elements.size())
            if (fStory.elements[fAt].element.name == dtpTableRef::kTagName) return true;
        return false;
    }
    std::unique_ptr<dtpPageItem> getCurrentItem() override {
        return std::make_unique<dtpPageItemTable>(nullptr, std::make_unique<ElementPart>(fStory, fAt));
    }

private:
    FakeStory& fStory;
    size_t fAt = static_cast<size_t>(-1);
};

class TableChildFactory : public StoryFactory {
public:
    std::unique_ptr<dtpPageItemIterator> createChildIterator(const dtpPageItemIteratorOptions&, dtpPageItem& item) override {
        // The cast is unchecked: an item passed in here must have a FakeStory as its text helper.
        return std::make_unique<StoryTables>(static_cast<FakeStory&>(*item.getTextHelper()));
    }
};

TEST(TableRefRetarget, TheFramesMatchingTablesFollowAReferenceToItsNewObject) {
    TableChildFactory factory;
    Frame frame(u"");
    const auto table = [&frame](const char16_t* tag) {
        dtpXMLElement element;
        element.fromString(tag);
        // The character is appended first, so length() - 1 to length() then covers just the new
        // one.
        frame.story->insert(frame.story->length(), u"T");
        frame.story->mark(element, frame.story->length() - 1, frame.story->length());
    };
    table(u"<VORNTABLE TT=\"specs\" O=\"P-100\" OT=\"Product\" />");
    table(u"<VORNTABLE TT=\"specs\" O=\"P-100\" OT=\"Product\" />");  // a second part of the same table
    table(u"<VORNTABLE TT=\"specs\" O=\"P-200\" OT=\"Product\" />");
    // Same object as the first two but another TT, while the one before has the same TT but
    // another object. Each of them differs in one respect, so both have to match for a table to
    // follow.
    table(u"<VORNTABLE TT=\"prices\" O=\"P-100\" OT=\"Product\" />");
    const auto objects = [&frame] {
        std::vector<std::u16string> out;
        for (const FakeStory::Element& e : frame.story->elements) out.push_back(e.element.getAttribute(u"O"));
        return out;
    };
    const std::vector<std::u16string> before = objects();
    const auto placing = [](uint32_t state) {
        dtpPageItemText::PlaceContext place;
        place.state = state;
        place.object = dtpVORNObjectRef(u"P-300", u"Product");
        return place;
    };

    // Only an object action re-targets, and only for the reference's own object.
    dtpTableRef reference(frame.story->elements[0].element, nullptr);
    {
        // The returned object keeps the pass open for its lifetime; the braces end this one before
        // the object pass below begins.
        const auto pass = frame.item->enterPass(placing(dtpPageItemText::kApplyContext));
        EXPECT_FALSE(frame.item->performAction(reference, false));
    }
    // Stays open to the end of the test, so the later references without an object and of the text
    // kind are tried under the same object action.
    const auto pass = frame.item->enterPass(placing(dtpPageItemText::kApplyObject));
    EXPECT_FALSE(frame.item->performAction(reference, true));  // an attribute's own object stays
    EXPECT_EQ(objects(), before);

    EXPECT_TRUE(frame.item->performAction(reference, false));
    EXPECT_EQ(reference.getObjectRef().objectID, u"P-300");
    // The first two tables follow together although the action was given one reference; the P-200
    // table and the prices table keep their objects.
    EXPECT_EQ(objects(), (std::vector<std::u16string>{u"P-300", u"P-300", u"P-200", u"P-100"}));
    EXPECT_EQ(frame.story->elements[0].element.getAttribute(u"OT"), u"Product");

    // A table reference without an object takes one alone; a text reference never moves tables.
    dtpXMLElement bare;
    // The third table shows whether anything moved: it has the same TT but is still on P-200,
    // whereas the first two are on P-300 already and would look the same either way.
    bare.fromString(u"<VORNTABLE TT=\"specs\" />");
    dtpTableRef unnamed(bare, nullptr);
    EXPECT_TRUE(frame.item->performAction(unnamed, false));
    dtpXMLElement text;
    // Names P-200, the third table's object, so a match on the object alone would show up in the
    // list below.
    text.fromString(u"<VORNREF A=\"name\" O=\"P-200\" OT=\"Product\" />");
    dtpTextRef name(text, nullptr);
    EXPECT_TRUE(frame.item->performAction(name, false));
    EXPECT_EQ(objects(), (std::vector<std::u16string>{u"P-300", u"P-300", u"P-200", u"P-100"}));
}

// ---- pagination with the mount plug-in, in one frame that holds ten rows of 10 pt

// What the plug-in is asked and answers, step by step.
class MountPlugin : public TableValues {
public:
    std::vector<dtpTableMount::Response> replies;  // the last one repeats
    std::vector<dtpTableMount::Request> requests;
    dtpTableMount::Response tableMounted(const dtpObjectDetailRequest&, const dtpTableMount::Request& request) override {
        // Recorded before the reply is chosen, so the size is at least 1. With two replies the
        // third request takes index min(3, 2) - 1 = 1, the last one. replies must not be empty, or
        // the index wraps and at() throws.
        requests.push_back(request);
        return replies.at(std::min(requests.size(), replies.size()) - 1);
    }
};

// Without a row count the response carries an empty table.
dtpTableMount::Response reply(int32_t code, const char16_t* state, size_t rows = 0) {
    dtpTableMount::Response r;
    r.fPaginationReply = code;
    r.fState = state;
    if (rows > 0) {
        r.fTable = specs();
        r.fTable.fMountPlugin = u"paginate";
        // specs() has three rows: asking for 4 repeats the last row once, asking for 2 cuts the
        // table short.
        r.fTable.fRows.resize(rows, r.fTable.fRows.back());
    }
    return r;
}

class PagingStory;

// A part of the paginated table in the story's only frame.
class PagingPart : public TablePart {
public:
    explicit PagingPart(PagingStory& story);
    std::unique_ptr<dtpPageItemTextHelper> createTextHelper() override;
    bool getLimits(dtpPageItem*, double& bottom, double& height) override {
        bottom = height = kFrameHeight;
        return true;
    }
    // Follows from the part's own row count: 4 rows leave 100 - 40 = 60, and 10 rows leave
    // nothing.
    double getRemainingSpace(int32_t, double, bool) override { return kFrameHeight - kRowHeight * rows; }
    void appendRows(const dtpTable&, int32_t first, int32_t end) override { rows += end - first; }
    double getRowHeight(int32_t) override { return kRowHeight; }
    int32_t getNumRows() override { return rows; }
    void deleteToTableEnd() override { rows = 0; }
    std::unique_ptr<dtpPageItem> getOwner() override;

    static constexpr double kFrameHeight = 100, kRowHeight = 10;
    // Counts what is appended to this part object, in place of the story's counter that TablePart
    // adds to. Rows that come with insertTableFragment go to the story's counter and not here.
    int32_t rows = 0;

private:
    // The base class keeps its reference private and typed as TableStory, which has no frame();
    // this one gives access to it.
    PagingStory& fPaging;
};

class PagingStory : public TableStory {
public:
    PagingStory(const std::u16string& initial, docmodel_test::HostModel& model) : TableStory(initial), model(model) {}
    std::unique_ptr<dtpPageItemTableHelper> makePart() override { return std::make_unique<PagingPart>(*this); }
    // The story has a single part, so pagination finds just the one frame to go on in.
    std::vector<dtpPageItemIDData> getParts() override { return {frame()->getPageItemIDData()}; }
    std::unique_ptr<dtpPageItemText> frame();

    docmodel_test::HostModel& model;
};

// The frame again, as the factory hands it out: its text helper speaks for the same story.
class StoryView : public dtpPageItemTextHelper {
public:
    // Holds a reference only. Each text item owns and destroys its helper, so handing out a view
    // lets frames come and go without taking the story with them.
    explicit StoryView(PagingStory& story) : fStory(story) {}
    void getTextRange(int32_t& start, int32_t& end, int32_t& last, int32_t* count, int32_t* shown) override {
        fStory.getTextRange(start, end, last, count, shown);
    }
    std::vector<dtpPageItemIDData> getParts() override { return fStory.getParts(); }
    std::unique_ptr<dtpPageItem> insertTableFragment(dtpPageItem& owner, const dtpTable& table,
                                                     const dtpTableRef& reference, int32_t position, int32_t rowEnd,
                                                     bool notify, int32_t order) override {
        // Forwarded to the one story, so that insertions through any view end up in the same text
        // and the same counters.
        return fStory.insertTableFragment(owner, table, reference, position, rowEnd, notify, order);
    }
    void convertTableUnit(TableMeasure&) override {}
    double getFrameWidth() override { return 100; }

private:
    PagingStory& fStory;
};

PagingPart::PagingPart(PagingStory& story) : TablePart(story), fPaging(story) {}
std::unique_ptr<dtpPageItemTextHelper> PagingPart::createTextHelper() { return std::make_unique<StoryView>(fPaging); }
std::unique_ptr<dtpPageItem> PagingPart::getOwner() { return fPaging.frame(); }
std::unique_ptr<dtpPageItemText> PagingStory::frame() {
    // Id 1 is the host item that the fixture adds to the model. Each call makes a new item with a
    // new view, all speaking for the same story.
    return std::make_unique<dtpPageItemText>(std::make_unique<docmodel_test::FakeHelper>(model, 1),
                                             std::make_unique<StoryView>(*this), nullptr);
}

class PagingFactory : public StoryFactory {
public:
    // Keeps a reference to the caller's pointer, not the pointer's value, so a test can switch to
    // another story and the factory follows.
    explicit PagingFactory(PagingStory*& story) : fStory(story) {}
    std::unique_ptr<dtpDocument> getDocument(const dtpPageItem*) override {
        return std::make_unique<dtpDocument>(std::make_unique<docmodel_test::FakeDocumentHelper>(fStory->model));
    }
    // The id is ignored, since there is only one frame to hand out.
    std::unique_ptr<dtpPageItem> getPageItem(const dtpPageItemIDData&, int32_t) override { return fStory->frame(); }

private:
    PagingStory*& fStory;
};

class TableRefPaging : public ::testing::Test {
protected:
    TableRefPaging() {
        docmodel_test::HostItem host;
        host.uid = 1;
        host.bottom = PagingPart::kFrameHeight;
        model.add(host);
        auto owned = std::make_unique<PagingStory>(kTaggedStory, model);
        // The plain pointer is taken before the story is moved into the item, which owns it from
        // then on; it is valid only as long as that item lives.
        story = owned.get();
        item = std::make_unique<dtpPageItemText>(std::make_unique<docmodel_test::FakeHelper>(model, 1),
                                                 std::move(owned), nullptr);
        plugin.table = specs();
        // Naming a plug-in is what sends the table through tableMounted; specs() alone leaves the
        // name unset.
        plugin.table.fMountPlugin = u"paginate";
    }
    // Places the tag's first part, then goes on as the placement engines do; whether the table
    // was placed.
    bool place() {
        item->setProcessToIndex(0);
        item->processRefs(dtpPageItemText::kProcessAll);
        dtpRef* pending = item->getPendingRef();
        // False covers two cases: no reference was left pending after the first pass, or
        // continuing it failed.
        return pending && pending->continuePlace(item.get());
    }

    // The order of the members matters: they are destroyed from the last to the first, so item,
    // whose helpers refer to the model, goes before it, and factory is bound to story, which is
    // declared ahead of it.
    docmodel_test::HostModel model;
    PagingStory* story = nullptr;
    PagingFactory factory{story};
    MountPlugin plugin;
    std::unique_ptr<dtpPageItemText> item;
};

TEST_F(TableRefPaging, ThePluginsPartsArePlacedUntilItIsDone) {
    // Each reply's state has to come back in the next request, starting from an empty one. Code 5
    // must end the loop: the last reply repeats, so going on would raise the number of requests
    // above three.
    plugin.replies = {reply(3, u"next=3", 4), reply(3, u"next=5", 4), reply(5, u"")};
    EXPECT_TRUE(place());
    ASSERT_EQ(plugin.requests.size(), 3u);
    EXPECT_EQ(plugin.requests[0].state, u"");
    EXPECT_EQ(plugin.requests[1].state, u"next=3");
    EXPECT_EQ(plugin.requests[2].state, u"next=5");
    EXPECT_EQ(story->inserts, 3);
    // The latest part records the state it was mounted from.
    EXPECT_EQ(story->lastTable()->element.getAttribute(u"PS"), u"next=3");
}

TEST_F(TableRefPaging, AnErrorOrAPluginThatNeverFinishesFailsThePlacing) {
    plugin.replies = {reply(6, u"plug-in unreachable")};
    EXPECT_FALSE(place());
    // One request only: an error reply is not tried again.
    EXPECT_EQ(plugin.requests.size(), 1u);

    // "TryThis" forever: the loop stops at its step cap.
    plugin.requests.clear();
    // The earlier request has to be cleared, because the list's size both picks the reply and is
    // compared with the step cap below.
    plugin.replies = {reply(1, u"again", 2)};
    auto fresh = std::make_unique<PagingStory>(kTaggedStory, model);
    // Set before the item is replaced, as fresh is moved from in the next statement. That
    // assignment also destroys the previous item together with its story.
    story = fresh.get();
    item = std::make_unique<dtpPageItemText>(std::make_unique<docmodel_test::FakeHelper>(model, 1), std::move(fresh),
                                             nullptr);
    EXPECT_FALSE(place());
    EXPECT_EQ(plugin.requests.size(), static_cast<size_t>(dtpTableRef::kMaxMountSteps));
}

}  // namespace
