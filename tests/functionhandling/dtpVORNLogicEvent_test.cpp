// The logic events: names, payloads seen by observers, named values, value handlers, retrigger
// and what raisers read back.
#include "dtpVORNLogicEvent.h"
#include "ScopedInstall.h"

#include "FilteredTableMount.h"
#include "clientTestSupport.h"
#include "docmodelFakes.h"
#include "dtpObjectWriteDetail.h"
#include "dtpPlaceData.h"
#include "dtpTable.h"
#include "dtpVORNStringUtils.h"
#include "logicEventObserver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace docmodel_test;

// These tests raise logic events on the one shared dtpVORNLogicEvent object and check what scripts
// could see and change. A test usually attaches a LogicEventObserver, calls an event method with a
// payload, and lets the callback read values by name with getValue and write them with setValue
// while the event lasts. The expectations then look at the raiser's own argument, such as the
// place data or table, and at what the object still answers afterwards. Because the object
// outlives each test, handlers and settings that would linger have to be taken back before a test
// ends.
dtpVORNLogicEvent& events() { return dtpVORNLogicEvent::getInstance(); }

// Answers some names and takes or refuses some settings.
class TableHandler : public dtpVORNLogicEvent::ValueHandler {
public:
    explicit TableHandler(std::u16string prefix) : fPrefix(std::move(prefix)) {}
    std::pair<bool, std::u16string> getValue(const std::u16string& name) override {
        if (name == u"event" || name == u"mine") return {true, fPrefix + name};
        // The text next to false must never surface. The test reads "pageID" through two such
        // handlers and expects the built-in "-1", so a lookup that used the text without testing
        // the flag would fail there.
        return {false, u"ignored"};
    }
    SetResult setValue(const std::u16string& name, const std::u16string& value) override {
        if (name == u"takeMe") {
            taken = value;
            return kHandled;
        }
        return name == u"refuseMe" ? kRefused : kNotHandled;
    }
    // Stays empty in a handler that was not reached, which is how the test shows that an earlier
    // handler ended the search.
    std::u16string taken;

private:
    std::u16string fPrefix;
};

// Builds a placement of one object, with the type fixed to Product and the position to (10, 20).
// Tests rely on these numbers: the mount test expects them back as "P-100@10,20".
dtpPlaceData placeOf(const std::u16string& objectID) {
    dtpPlaceData placeData;
    placeData.addObjectPlace(dtpVORNObjectRef(objectID, u"Product"));
    placeData.setPosition(10, 20);
    return placeData;
}

}  // namespace

TEST(dtpVORNLogicEvent, EventNamesByCode) {
    // The last three rows are codes without a name. They must give an empty string, so a caller
    // can pass a code such as 0, the value between events, without checking it first.
    const struct {
        int32_t code;
        const char16_t* name;
    } cases[] = {
        {1, u"afterAddPage"},     {8, u"beforeMount"},         {16, u"splitMountedItem"},
        {21, u"beforeParagraphStyleCreation"}, {29, u"beforeTableMount"}, {30, u"performTableMountPlugin"},
        {31, u"beforeApplyToTemplate"}, {33, u"startApplyToTemplate"}, {37, u"afterSetRowData"},
        {0, u""},                 {38, u""},                   {-1, u""},
    };
    for (const auto& k : cases) EXPECT_EQ(events().getEventName(k.code), k.name) << k.code;
}

// Observers see each event while it lasts, with its payload; what they set is read back by the
// raiser, and the payload is gone once the event returns.
TEST(dtpVORNLogicEvent, ObserversSeeAMountsEventsInOrderAndMoveIt) {
    // Declared before the observer whose callback refers to it, so it is destroyed after the
    // observer.
    std::vector<std::u16string> seen;
    LogicEventObserver observer([&seen](dtpVORNLogicEvent& logic) {
        seen.push_back(logic.getValue(u"objectID") + u"@" + logic.getValue(u"mountX") + u"," +
                       logic.getValue(u"mountY"));
        // The callback runs for both events but changes the position in the first one alone. What
        // afterMount shows is therefore the value carried over in the place data, not a second
        // setting.
        if (logic.getEventCode() == dtpVORNLogicEvent::kBeforeMount) {
            EXPECT_TRUE(logic.setValue(u"mountX", u"200"));
            EXPECT_FALSE(logic.setValue(u"objectID", u"P-999")) << "the placed object is not settable";
            EXPECT_FALSE(logic.setValue(u"objectType", u"Asset"));
            EXPECT_TRUE(logic.setValue(u"whatever", u"1")) << "other names are accepted and change nothing";
        }
    });
    dtpPlaceData placeData = placeOf(u"P-100");
    // The text "200" set by the observer has to arrive in the caller's own place data as the
    // number 200.0, while y keeps its 20.
    events().beforeMount(placeData, nullptr);
    EXPECT_DOUBLE_EQ(placeData.position.x, 200.0) << "the raiser reads back the moved position";
    events().afterMount(placeData, nullptr, nullptr);
    EXPECT_EQ(observer.names, (std::vector<std::u16string>{u"beforeMount", u"afterMount"}));
    // Each entry is written before the callback sets anything, so the first still has x = 10 and
    // the second, from afterMount, has 200.
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"P-100@10,20", u"P-100@200,20"}));
    EXPECT_EQ(placeData.getCurrentPlaceItem().objectRef.objectID, u"P-100");

    // Between events there is no payload and the code is 0. Values that depend on the payload read
    // as empty text, except "pageID", whose value for no page is "-1".
    EXPECT_EQ(events().getPlaceData(), nullptr);
    EXPECT_EQ(events().getEventCode(), 0);
    EXPECT_EQ(events().getValue(u"event"), u"");
    EXPECT_EQ(events().getValue(u"objectID"), u"");
    EXPECT_EQ(events().getValue(u"pageID"), u"-1");
}

TEST(dtpVORNLogicEvent, PlacedObjectValues) {
    FakeVersions versions;
    versions.details[u"V-2"].versionID = u"V-2";
    std::vector<std::pair<std::u16string, std::u16string>> seen;
    LogicEventObserver observer([&seen](dtpVORNLogicEvent& logic) {
        // Five readings come before the template is set and one after it. The bare "attribute:"
        // has no ID behind the colon and must give an empty value.
        for (const char16_t* name : {u"objectID", u"objectBaseType", u"version", u"templateID", u"attribute:"})
            seen.push_back({name, logic.getValue(name)});
        logic.setValue(u"templateID", u"TPL-price");
        seen.push_back({u"templateID", logic.getValue(u"templateID")});
    });
    dtpPlaceData placeData = placeOf(u"P-200");
    placeData.addVersionID(u"V-2");
    // With mount type 1 the source is not reported as "templateID". Setting "templateID" in the
    // event replaces the source and also moves the type from 1 to 2, so the two stay consistent.
    placeData.setMountSource(u"TPL-product", 1);
    events().beforeMount(placeData, nullptr);
    const std::vector<std::pair<std::u16string, std::u16string>> expected{
        {u"objectID", u"P-200"}, {u"objectBaseType", u"Product"}, {u"version", u"V-2"},
        {u"templateID", u""},  // a mount source of another type is no template
        {u"attribute:", u""},  {u"templateID", u"TPL-price"}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(placeData.mountSource, u"TPL-price");
    EXPECT_EQ(placeData.mountType, 2);
}

// Outside a placement the settable names follow their own rules.
TEST(dtpVORNLogicEvent, SettingValuesWithoutPlaceData) {
    // The accepted flag and the value read back are independent. Names that need a payload are
    // accepted here yet read back empty, while "event" is refused. For "pickupItemState" the text
    // "1" alone gives "1"; both "true" and "2" are accepted and read back as "0".
    const struct {
        const char16_t* name;
        const char16_t* value;
        bool accepted;
        const char16_t* readBack;
    } cases[] = {
        {u"event", u"beforeMount", false, u""},
        {u"pickupItemState", u"1", true, u"1"},
        {u"pickupItemState", u"true", true, u"0"},
        {u"pickupItemState", u"2", true, u"0"},
        {u"handler", u"defaultHandler.jsx", true, u"defaultHandler.jsx"},
        {u"objectID", u"P-100", true, u""},
        {u"mountX", u"5", true, u""},
        {u"tablePluginXML", u"<FilteredTable/>", true, u""},  // no table mount: nothing to apply to
    };
    // The rows run in order on the same object, so a setting made by one row is still there for
    // the next. The three "pickupItemState" rows use this: "true" has to undo the "1" set just
    // before.
    for (const auto& k : cases) {
        const std::string what = dtpVORNStringUtils::toUTF8(std::u16string(k.name) + u" " + k.value);
        EXPECT_EQ(events().setValue(k.name, k.value), k.accepted) << what;
        EXPECT_EQ(events().getValue(k.name), k.readBack) << what;
    }
    // The "handler" value set by a row outlives the loop. An empty list takes it away again, so
    // that later tests in this process start without it.
    events().setHandlers({});
    EXPECT_EQ(events().getValue(u"handler"), u"");
}

TEST(dtpVORNLogicEvent, ValueHandlersComeFirstInRegistrationOrder) {
    // The handlers are locals registered by address, so both must be removed before the test
    // returns. The checks in between are EXPECT rather than ASSERT, which lets the test go on to
    // the removals after a failed check.
    TableHandler first(u"first:"), second(u"second:");
    events().addValueHandler(&first);
    events().addValueHandler(&second);
    // If this second registration were kept, the single removal further down would leave one
    // behind and "mine" would still read "first:mine" instead of "second:mine".
    events().addValueHandler(&first);    // reported, not added twice
    events().addValueHandler(nullptr);  // reported
    EXPECT_EQ(events().getValue(u"event"), u"first:event") << "hides the built-in value";
    EXPECT_EQ(events().getValue(u"pageID"), u"-1") << "unknown names go on to the built-in rules";
    EXPECT_TRUE(events().setValue(u"takeMe", u"x"));
    // The first handler answered kHandled, so the second was not asked and its field is still
    // empty.
    EXPECT_EQ(first.taken, u"x");
    EXPECT_EQ(second.taken, u"");
    EXPECT_FALSE(events().setValue(u"refuseMe", u"x"));
    // Both handlers return kNotHandled for this name, so the result comes from the built-in rule.
    // The value "0" leaves the retrigger flag off for later tests.
    EXPECT_TRUE(events().setValue(u"retriggerEvent", u"0")) << "not handled: the built-in rule";

    events().removeValueHandler(&first);
    EXPECT_EQ(events().getValue(u"mine"), u"second:mine") << "the first registration removed it once";
    events().removeValueHandler(&first);  // reported: not found
    events().removeValueHandler(&second);
    // With both handlers gone the built-in value shows again, and it is empty because no event is
    // running.
    EXPECT_EQ(events().getValue(u"event"), u"");
}

// "retriggerEvent" asks the adjustment to run again; every event starts without it.
TEST(dtpVORNLogicEvent, Retrigger) {
    int32_t adjustments = 0;
    LogicEventObserver observer([&adjustments](dtpVORNLogicEvent& logic) {
        // The code is compared first, so the counter moves for kAfterMountAdjust alone. In run 1
        // it becomes 1 and the flag is set; in run 2 it becomes 2 and the flag stays as the event
        // start left it, off.
        if (logic.getEventCode() == dtpVORNLogicEvent::kAfterMountAdjust && ++adjustments == 1)
            logic.setValue(u"retriggerEvent", u"1");
    });
    dtpVORNLogicEvent::TemplateItems items;
    int32_t runs = 0;
    // The flag is read after the event has returned, so it must survive the end of its event and
    // be cleared by the start of the next. The limit of 5 turns a flag that is never cleared into
    // a failed check instead of an endless loop.
    do {
        ++runs;
        events().beforeMountAdjust(items);
        events().afterMountAdjust(items);
    } while (events().getRetriggerEvent() && runs < 5);
    EXPECT_EQ(runs, 2);
    // Two runs with a before and an after event each.
    EXPECT_EQ(observer.names.size(), 4u);
}

// Values taken from the server: the body of a REST path (not of "/restapi/" alone), and the placed
// object's user type, fetched once and then answered from the cache.
class ServerValues : public clienttest::ClientTest {
protected:
    // Makes the client the installed object retrieval for the length of one test, so type lookups
    // made inside an event go to the test server and can be counted.
    ScopedInstance<dtpObjectRetrievalInterface> installedClient{&client};
    static size_t retrievals() { return calls("ObjectRetrievalWS"); }
};

TEST_F(ServerValues, RestPathsAndTheObjectTypeComeFromTheServer) {
    // The two umlauts must arrive as one UTF-16 unit each, and the line break at the end is kept.
    EXPECT_EQ(events().getValue(u"/restapi/documents/handler-note.txt"), u"Pr\u00fcfung l\u00e4uft\n");
    // For a document the server lacks, the check asks just that the other document's text is not
    // returned. It leaves open what the value is.
    EXPECT_EQ(events().getValue(u"/restapi/documents/none.txt").find(u"Pr"), std::u16string::npos);
    // The two reads above did reach the server, so the journal has to be emptied before the check
    // that the next two reach nothing.
    server->server->clearJournal();
    EXPECT_EQ(events().getValue(u"/restapi/"), u"");
    EXPECT_EQ(events().getValue(u"/restapi"), u"");
    EXPECT_TRUE(journal().empty()) << "neither is a server path";

    std::vector<std::u16string> types;
    std::vector<size_t> requests;
    LogicEventObserver observer([&](dtpVORNLogicEvent& logic) {
        // Two readings in each of two events give four entries. The request count is taken right
        // after each reading, so a fetch by a later one would show up as 2.
        for (int i = 0; i < 2; ++i) {
            types.push_back(logic.getValue(u"objectType"));
            requests.push_back(retrievals());
        }
    });
    dtpPlaceData placeData = placeOf(u"P-100");
    placeData.versionDetail.versionID = u"V-1";
    placeData.versionDetail.context = clienttest::kEnglish;
    placeData.versionDetail.workspace = clienttest::kMain;
    events().beforeMount(placeData, nullptr);
    events().afterMount(placeData, nullptr, nullptr);
    EXPECT_EQ(types, std::vector<std::u16string>(4, u"Product"));
    // The count stays at 1 from beforeMount into afterMount, so the cached type has to outlast the
    // event in which it was fetched.
    EXPECT_EQ(requests, (std::vector<size_t>{1, 1, 1, 1})) << "one fetch, then the cache";
}

TEST(dtpVORNLogicEvent, CustomEventKeepsItsName) {
    std::u16string during;
    LogicEventObserver observer([&during](dtpVORNLogicEvent& logic) { during = logic.getValue(u"event"); });
    events().customEvent(nullptr, u"refreshPrices");
    EXPECT_EQ(during, u"refreshPrices");
    // Looking up the name by code still gives the last custom name after the event, whereas the
    // "event" value is empty once no event runs. Code that wants to know whether an event is
    // active must use the latter.
    EXPECT_EQ(events().getEventName(dtpVORNLogicEvent::kCustomEvent), u"refreshPrices");
    EXPECT_EQ(events().getValue(u"event"), u"") << "not inside an event any more";

    std::vector<std::u16string> names;
    LogicEventObserver nesting([&names](dtpVORNLogicEvent& logic) {
        // The inner event calls this same callback again. Its name is not "outer", so the
        // recursion ends there; it also pushes its name first, which is why "inner" precedes
        // "outer" in the expected list.
        if (logic.getValue(u"event") == u"outer") logic.customEvent(nullptr, u"inner");
        names.push_back(logic.getValue(u"event"));
    });
    events().customEvent(nullptr, u"outer");
    EXPECT_EQ(names, (std::vector<std::u16string>{u"inner", u"outer"})) << "a nested custom event leaves the outer its name";
    EXPECT_EQ(events().getEventName(dtpVORNLogicEvent::kCustomEvent), u"outer");
}

TEST(dtpVORNLogicEvent, PageAndStyleEventsCarryTheirValues) {
    HostModel model;
    FakeDocumentHelper document(model);
    std::vector<std::u16string> seen;
    LogicEventObserver observer([&](dtpVORNLogicEvent& logic) {
        // One string per event joins page, style and document, for example "-1/Body/doc". The
        // document is compared by address, so the callback must get the very helper the raiser
        // passed.
        seen.push_back(logic.getValue(u"pageID") + u"/" + logic.getValue(u"paragraphStyleName") +
                       (logic.getDocument() == &document ? u"/doc" : u"/none"));
    });
    events().beforeParagraphStyleCreation(&document, u"Body");
    events().afterParagraphStyleCreation(&document, u"Body");
    // Raised after two style events to show that the style name does not carry over: the middle
    // part of "-1//doc" is empty.
    events().beforeAddPage(&document);
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"-1/Body/doc", u"-1/Body/doc", u"-1//doc"}));
    EXPECT_EQ(events().getValue(u"paragraphStyleName"), u"");
    EXPECT_EQ(events().getDocument(), nullptr);
}

// An observer may raise an event inside another: the inner one leaves the outer event's code and
// payload as they were, so that what the observer sets afterwards still reaches the raiser.
TEST(dtpVORNLogicEvent, NestedEventsLeaveTheOuterEventIntact) {
    HostModel model;
    FakeFactory factory(model);
    model.addBox(7, 0, 0, 10, 10);
    // The page item serves as the payload of the nested event. The box with ID 7 has to be in the
    // model before the factory is asked for it.
    std::unique_ptr<dtpPageItem> split = factory.getPageItem(dtpPageItemIDData(model.database(), 7), -1);
    std::vector<std::u16string> seen;
    LogicEventObserver observer([&](dtpVORNLogicEvent& logic) {
        // The nested split event also reaches this callback. Returning here keeps it from raising
        // another split inside itself.
        if (logic.getEventCode() != dtpVORNLogicEvent::kBeforeMount) return;
        logic.splitMountedItem(*split);
        seen.push_back(logic.getValue(u"event") + u" " + logic.getValue(u"objectID"));
        EXPECT_TRUE(logic.setValue(u"mountY", u"75"));
    });
    dtpPlaceData placeData = placeOf(u"P-100");
    events().beforeMount(placeData, nullptr);
    // The observer lists "beforeMount" first although the split is raised from within its
    // callback, so names are noted before the callback runs.
    EXPECT_EQ(observer.names, (std::vector<std::u16string>{u"beforeMount", u"splitMountedItem"}));
    EXPECT_EQ(seen, std::vector<std::u16string>{u"beforeMount P-100"});
    EXPECT_DOUBLE_EQ(placeData.position.y, 75.0);
}

TEST(dtpVORNLogicEvent, ItemPickupStateGoesBothWays) {
    HostModel model;
    FakeFactory factory(model);
    model.addBox(3, 0, 0, 10, 10);
    std::unique_ptr<dtpPageItem> item = factory.getPageItem(dtpPageItemIDData(model.database(), 3), -1);
    std::u16string seen;
    LogicEventObserver observer([&seen](dtpVORNLogicEvent& logic) {
        seen = logic.getValue(u"pickupItemState");
        // Answers with the opposite of what it saw. True is read as "1", "0" is written and the
        // caller's flag becomes false; the second call starts from that false and ends with true.
        logic.setValue(u"pickupItemState", seen == u"1" ? u"0" : u"1");
    });
    bool pickup = true;
    events().notifyItemPickup(nullptr, *item, pickup);
    EXPECT_EQ(seen, u"1");
    EXPECT_FALSE(pickup);
    events().notifyItemPickup(nullptr, *item, pickup);
    EXPECT_EQ(seen, u"0");
    EXPECT_TRUE(pickup);
}

// The table events: the script's choice of the script mount plug-in reaches the caller's table, the
// plug-in data and the filter XML are readable, and the row number stays after its event.
TEST(dtpVORNLogicEvent, TableEvents) {
    HostModel model;
    FakeFactory factory(model);
    model.addBox(5, 0, 0, 10, 10);
    std::unique_ptr<dtpPageItem> frame = factory.getPageItem(dtpPageItemIDData(model.database(), 5), -1);
    dtpTable table;
    table.fMountPluginData = u"variants=3";
    // Two rows of two cells match the filter XML used below, which has two FilteredColumn elements
    // and one FilteredRow for the first row.
    table.getRow(0).fCells.resize(2);
    table.getRow(1).fCells.resize(2);
    std::vector<std::u16string> seen;
    LogicEventObserver observer([&seen](dtpVORNLogicEvent& logic) {
        // The row number is read in its own event alone, because it is kept between events and
        // would otherwise add a leftover to the other entries.
        seen.push_back(logic.getValue(u"tablePluginData") + u"|" +
                       (logic.getEventCode() == dtpVORNLogicEvent::kAfterSetRowData ? logic.getValue(u"rowNumber") : u""));
        if (logic.getEventCode() == dtpVORNLogicEvent::kBeforeTableMount) {
            EXPECT_NE(logic.getValue(u"tablePluginXML").find(u"<FilteredTable"), std::u16string::npos);
            EXPECT_TRUE(logic.setValue(u"tablePluginXML", u"<FilteredTable useScriptMountPlugin=\"1\"/>"));
        }
        if (logic.getEventCode() == dtpVORNLogicEvent::kPerformTableMountPlugin)
            logic.setValue(u"tablePluginXML", u"<FilteredTable useScriptMountPlugin=\"1\"><FilteredColumn/>"
                                              u"<FilteredColumn/><FilteredRow isFiltered=\"1\"/></FilteredTable>");
    });
    events().beforeTableMount(table);
    EXPECT_TRUE(table.fUseScriptMountPlugin);

    FilteredTableMount mount(table);
    events().performTableMountPlugin(*frame, mount);
    EXPECT_TRUE(mount.fRowFilters[0].fIsFiltered) << "the table mount is changed in place";
    events().afterSetRowData(*frame, 12);
    // An ASSERT, since the lines below index into the list and must not run if an event is
    // missing.
    ASSERT_EQ(seen.size(), 3u);
    for (size_t k : {0, 1}) EXPECT_TRUE(seen[k].starts_with(u"variants=3|")) << k;
    EXPECT_EQ(seen[2], u"|12") << "the row event carries its row, no table mount";
    EXPECT_EQ(events().getValue(u"rowNumber"), u"12") << "kept after the event";
    EXPECT_EQ(events().getValue(u"tablePluginData"), u"");

    // The first observer would answer the next event with a valid filter for the same row. The
    // final check would then pass without showing that the bad answer was ignored.
    observer.detach(&events());
    LogicEventObserver refusing([](dtpVORNLogicEvent& logic) {
        if (logic.getEventCode() == dtpVORNLogicEvent::kPerformTableMountPlugin) {
            // The answer asks for "0" while the row is filtered at present, so the check after the
            // event would notice if it had been applied.
            EXPECT_FALSE(logic.setValue(u"tablePluginXML", u"<FilteredRow isFiltered=\"0\"/>")) << "no FilteredTable";
        }
    });
    events().performTableMountPlugin(*frame, mount);
    EXPECT_TRUE(mount.fRowFilters[0].fIsFiltered) << "an answer that cannot be applied changes nothing";
}

// During the save the script adds attribute values and writes of other objects.
TEST(dtpVORNLogicEvent, DocumentWriteCollectsAttributeValues) {
    LogicEventObserver observer([](dtpVORNLogicEvent& logic) {
        EXPECT_EQ(logic.getValue(u"attribute:A-7"), u"old");
        EXPECT_TRUE(logic.setValue(u"attribute:A-9", u"first"));
        // Setting the same attribute again replaces the value. The write ends with the single
        // value "second" for A-9, not with two entries or two values.
        EXPECT_TRUE(logic.setValue(u"attribute:A-9", u"second"));
        EXPECT_EQ(logic.getValue(u"attribute:A-9"), u"second");
        EXPECT_TRUE(logic.setValue(u"attribute:", u"ignored")) << "no attribute ID: nothing added";
        // One element describes a write to another object: O and OT name the object, A the
        // attribute and V the value. It ends up in additionalWrites, apart from the attributes of
        // the document itself.
        EXPECT_TRUE(logic.setValue(u"objSetAttrVal", u"<x O=\"P-100\" OT=\"Product\" A=\"A-3\" V=\"12.50\"/>"));
        EXPECT_TRUE(logic.setValue(u"objectID", u"P-1")) << "no place data: accepted, nothing changed";
    });
    dtpObjectWriteDetail details;
    details.attributes.emplace_back(dtpAttribID(u"A-7"), std::vector<std::u16string>{u"old"});
    events().beforeDocumentWrite(nullptr, details);
    // The existing A-7 plus the added A-9. The empty "attribute:" and the repeated setting must
    // not have added a third entry.
    ASSERT_EQ(details.attributes.size(), 2u);
    EXPECT_EQ(details.attributes[1].id.id, u"A-9");
    EXPECT_EQ(details.attributes[1].values, std::vector<std::u16string>{u"second"});
    ASSERT_EQ(details.additionalWrites.size(), 1u);
    const dtpObjectWriteDetail::AdditionalWrites& write = details.additionalWrites[0];
    EXPECT_EQ(write.objectRef, dtpVORNObjectRef(u"P-100", u"Product"));
    ASSERT_EQ(write.attributes.size(), 1u);
    EXPECT_EQ(write.attributes[0].id.id, u"A-3");
    EXPECT_EQ(write.attributes[0].values, std::vector<std::u16string>{u"12.50"});
}
