// Tests of collecting the requests of a walk for one prefetch.
#include "dtpQueryHolder.h"

#include "dtpPlaceData.h"
#include "dtpRecordFakes.h"
#include "dtpUserMessageHandler.h"
#include "dtpVORNPageItemDataHolder.h"

#include <gtest/gtest.h>

namespace {

const dtpContextID kC1(u"C1");
const dtpWorkspaceID kW1(u"W1");
const dtpVORNObjectRef kP1(u"P1", u"Product");
const dtpVORNObjectRef kP2(u"P2", u"Product");
const dtpVORNObjectRef kP9(u"P9", u"Product");
// Empty arguments stand for the values of the active root, as the calls inside a repeat show.
const dtpContextID kNoContext;
const dtpWorkspaceID kNoWorkspace;
const dtpVORNObjectRef kNoObject;

// Context, workspace and version are fixed, so two records for one object share a request unless
// the plan differs.
dtpVORNPageItemDataHolder pageItemRecord(const dtpVORNObjectRef& object, const dtpAttribID& attribute) {
    dtpVORNPageItemDataHolder record;
    record.object = object;
    record.attribute = attribute;
    record.context = kC1;
    record.workspace = kW1;
    record.mountVersion = u"V1";
    return record;
}

class QueryHolderTest : public ::testing::Test {
protected:
    // The recorder is shared by the program while gtest builds this fixture anew for each test, so
    // clearing it here makes alerts() count from zero.
    QueryHolderTest() {
        retrieval.assetPathMode = 4;
        dtpUserMessageRecorder::getInstance().clear();
    }
    static size_t alerts() { return dtpUserMessageRecorder::getInstance().messages().size(); }
    // Needs at least one recorded message, because back() on an empty list is undefined.
    static std::u16string lastAlert() { return dtpUserMessageRecorder::getInstance().messages().back().text; }

    FakeObjectRetrieval retrieval;
    dtpQueryHolder holder;
};

}  // namespace

TEST_F(QueryHolderTest, RequestsAndSelectorsOfASmallWalk) {
    // A text frame of P1 in plan PL1: a text, a table, a repeat over the children with an
    // attribute of another object inside, and an attribute group.
    dtpVORNPageItemDataHolder text = pageItemRecord(kP1, dtpAttribID());
    holder.addPageItem(text, u"PL1");
    holder.addAttrib(dtpAttribID(u"name"), kC1, kW1, kP1, u"V1", u"PL1");
    holder.addTable(dtpAttribID(u"dims"), kC1, kW1, kP1, u"V1", u"PL1");
    holder.setRoot(kC1, kW1, kP1, u"V1", u"PL1");
    // Opens a selector for the children of P1, filtered by NF1. Until leaveRepeat, attributes
    // given without an object land there, as childName does.
    holder.enterRepeat(u"NF1");
    holder.addAttrib(dtpAttribID(u"childName"), kNoContext, kNoWorkspace, kNoObject, u"", u"");
    // An attribute that names another object bypasses the children selector and gets a request for
    // that object, which takes context, workspace, version and plan from the root. The next
    // attribute joins the same request.
    holder.addAttrib(dtpAttribID(u"other"), kNoContext, kNoWorkspace, kP9, u"", u"");
    holder.addAttrib(dtpAttribID(u"more"), kNoContext, kNoWorkspace, kP9, u"", u"");
    holder.leaveRepeat();
    holder.addAttribGroup(dtpAttribID(u"grp"), kC1, kW1, kP1, u"V1", u"PL1", {dtpAttribID(u"a")});
    // The group is already known by its ID, so this call adds nothing: the selector keeps the
    // first call's attribute a.
    holder.addAttribGroup(dtpAttribID(u"grp"), kC1, kW1, kP1, u"V1", u"PL1", {dtpAttribID(u"b")});
    holder.leave(text);

    // An image frame of P2 and a frame of P1 reached through a reference, outside any plan.
    holder.addPageItem(pageItemRecord(kP2, dtpAttribID(u"img")), u"");
    dtpAttribID viaReference(u"acc.name");
    // The source reference makes addPageItem open a nested selector, so the label attribute is
    // collected below accessories. leave must get the same record, because the reference tells it
    // that there is something to close; the attribute added after it lands on P1 itself again.
    viaReference.setSourceRefID(u"accessories", u"NFa");
    dtpVORNPageItemDataHolder referenced = pageItemRecord(kP1, viaReference);
    holder.addPageItem(referenced, u"PL1");
    holder.addAttrib(dtpAttribID(u"label"), kC1, kW1, kP1, u"V1", u"PL1");
    holder.leave(referenced);
    holder.addAttrib(dtpAttribID(u"after"), kC1, kW1, kP1, u"V1", u"PL1");
    EXPECT_EQ(alerts(), 0u);

    // Requests come in the order in which their objects first appeared: P1, then P9 from inside
    // the repeat, then P2.
    std::vector<dtpObjectDetailRequest> requests = holder.getRequests();
    ASSERT_EQ(requests.size(), 3u);
    // The expected request is built without attributes or selectors, so this equality goes by the
    // IDs and the version, not by what is asked for.
    EXPECT_EQ(requests[0], dtpObjectDetailRequest(kW1, kC1, kP1, dtpContextID(), u"V1", u"PL1"));
    EXPECT_EQ(requests[1], dtpObjectDetailRequest(kW1, kC1, kP9, dtpContextID(), u"V1", u"PL1"));
    EXPECT_EQ(requests[2], dtpObjectDetailRequest(kW1, kC1, kP2, dtpContextID(), u"V1", u""));

    const dtpObjectDetailSelector& p1 = *requests[0].getSelector();
    EXPECT_EQ(p1.attributes, (std::set<dtpAttribID>{dtpAttribID(u"name"), dtpAttribID(u"after")}));
    EXPECT_EQ(p1.tables, std::set<dtpAttribID>{dtpAttribID(u"dims")});
    EXPECT_EQ(p1.assetForm, 4);
    EXPECT_EQ(p1.tableForm, 2);
    ASSERT_EQ(p1.attributeGroups.size(), 1u);
    EXPECT_EQ(p1.attributeGroups.begin()->attributes, std::set<dtpAttribID>{dtpAttribID(u"a")});
    ASSERT_EQ(p1.subSelectors.size(), 2u);
    const dtpObjectDetailSelector& children =
        p1.subSelectors.at(dtpAttribID::pseudoChildrenID(u"NF1").sourceRef);
    EXPECT_EQ(children.attributes, std::set<dtpAttribID>{dtpAttribID(u"childName")});
    const dtpObjectDetailSelector& accessories =
        p1.subSelectors.at(dtpAttribID::SourceRefID(u"accessories", u"NFa"));
    EXPECT_EQ(accessories.attributes, std::set<dtpAttribID>{dtpAttribID(u"label")});
    // The frame's own attribute asks for its assets one level further down, under a key made of
    // its ID without a node filter, next to the label collected in the same selector.
    const dtpObjectDetailSelector& accessoryAssets =
        accessories.subSelectors.at(dtpAttribID::SourceRefID(u"acc.name"));
    EXPECT_TRUE(accessoryAssets.getAllAsset);
    EXPECT_EQ(requests[0].attributeIDs.count(viaReference), 1u);

    EXPECT_EQ(requests[1].getSelector()->attributes,
              (std::set<dtpAttribID>{dtpAttribID(u"other"), dtpAttribID(u"more")}));

    const dtpObjectDetailSelector& image = requests[2].getSelector()->subSelectors.at(dtpAttribID::SourceRefID(u"img"));
    EXPECT_TRUE(image.getAllAsset);
    EXPECT_EQ(image.assetForm, 4);
    EXPECT_EQ(requests[2].attributeIDs, std::set<dtpAttribID>{dtpAttribID(u"img")});
}

TEST_F(QueryHolderTest, SharingOfRequests) {
    holder.addPageItem(pageItemRecord(kP1, dtpAttribID::assetContentID()), u"PL1");
    holder.addPageItem(pageItemRecord(kP1, dtpAttribID::assetContentID()), u"PL1");
    EXPECT_EQ(holder.getRequests().size(), 1u);
    // Another plan is enough to split the request, although object and version are the same.
    holder.addPageItem(pageItemRecord(kP1, dtpAttribID::assetContentID()), u"PL2");
    std::vector<dtpObjectDetailRequest> requests = holder.getRequests();
    ASSERT_EQ(requests.size(), 2u);
    // The content pseudo attribute is asked for on the object's own selector.
    EXPECT_TRUE(requests[0].getSelector()->getAllAsset);
    EXPECT_TRUE(requests[0].getSelector()->subSelectors.empty());

    // An asset placed by reference asks for it once, the first reference staying.
    dtpVORNPageItemDataHolder byReference = pageItemRecord(kP2, dtpAttribID());
    byReference.referenceObject = dtpVORNObjectRef(u"A1", u"Asset");
    byReference.referenceValue = u"3";
    holder.addPageItem(byReference, u"");
    // The same asset with another reference value: its entry is already there, so 4 is dropped and
    // 3 remains as the version. The entry's object is the placed P2, not the asset A1.
    byReference.referenceValue = u"4";
    holder.addPageItem(byReference, u"");
    requests = holder.getRequests();
    const dtpObjectDetailSelector& assets = *requests[2].getSelector();
    ASSERT_EQ(assets.assets.size(), 1u);
    EXPECT_EQ(assets.assets.begin()->version, u"3");
    EXPECT_EQ(assets.assets.begin()->object, kP2);
    EXPECT_TRUE(assets.getAllAsset);
}

// Separates input that is skipped without a message, such as an empty attribute or a missing
// object, from unbalanced use, which is reported.
TEST_F(QueryHolderTest, NothingToAskFor) {
    holder.addAttrib(dtpAttribID(), kC1, kW1, kP1, u"", u"");
    holder.addAttrib(dtpAttribID(u"name"), kC1, kW1, kNoObject, u"", u"");
    holder.addTable(dtpAttribID(u"t"), kC1, kW1, kNoObject, u"", u"");
    holder.addPageItem(pageItemRecord(kNoObject, dtpAttribID(u"img")), u"");
    EXPECT_TRUE(holder.getRequests().empty());
    EXPECT_EQ(alerts(), 0u);

    holder.enterRepeat(u"NF");  // no defaults: no root, nothing entered
    EXPECT_EQ(alerts(), 1u);
    EXPECT_EQ(lastAlert(), u"setRootQuery - no object id and no active root request");
    // The failed enterRepeat pushed nothing, so this leave finds too few selectors and reports a
    // second time.
    holder.leaveRepeat();
    EXPECT_EQ(alerts(), 2u);
    EXPECT_EQ(lastAlert(), u"leaveRepeat not enough selectors in the stack");
    holder.leave(pageItemRecord(kP1, dtpAttribID(u"plain")));  // pushed nothing, pops nothing
    EXPECT_EQ(alerts(), 2u);
}

TEST_F(QueryHolderTest, RootChangesAndUnbalancedLeaves) {
    holder.setRootQuery(kC1, kW1, kP1, u"", u"");
    holder.enterRepeat(u"NF");
    holder.setRootQuery(kC1, kW1, kP1, u"", u"");  // the same root keeps the nested selector
    holder.addAttrib(dtpAttribID(u"child"), kNoContext, kNoWorkspace, kNoObject, u"", u"");
    EXPECT_EQ(alerts(), 0u);
    holder.setRootQuery(kC1, kW1, kP2, u"", u"");  // another root while nested: reported, reset
    EXPECT_EQ(alerts(), 1u);
    EXPECT_EQ(lastAlert(), u"setRootQuery - active selector size too large");
    // The reset above dropped the nested selector, so the leave that belongs to enterRepeat has
    // nothing to pop. What was collected for P1 before the reset, the child attribute, stays in
    // its request.
    holder.leaveRepeat();
    EXPECT_EQ(alerts(), 2u);

    std::vector<dtpObjectDetailRequest> requests = holder.getRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].getSelector()->subSelectors.at(dtpAttribID::pseudoChildrenID(u"NF").sourceRef).attributes,
              std::set<dtpAttribID>{dtpAttribID(u"child")});

    dtpVORNPageItemDataHolder nested = pageItemRecord(kP1, dtpAttribID(u"x"));
    nested.attribute.setSourceRefID(u"ref", u"");
    // The source reference says that a selector was opened for this record, but none was, so the
    // leave is reported.
    holder.leave(nested);
    EXPECT_EQ(lastAlert(), u"leave - not enough entries in the active selector stack");

    dtpQueryHolder fresh;
    fresh.setRootQuery(kC1, kW1, kNoObject, u"", u"");
    EXPECT_EQ(lastAlert(), u"setRootQuery - no object id and no active root request");
}

TEST_F(QueryHolderTest, DefaultsFromAPlaceRequest) {
    dtpPlaceData request;
    dtpVersionDetail version;
    version.versionID = u"V3";
    version.context = kC1;
    version.workspace = kW1;
    // setVersion has to come first, because it clears the places of the request and would remove
    // P1.
    request.setVersion(version);
    request.addObjectPlace(kP1);
    dtpQueryHolder fromRequest(request);
    EXPECT_TRUE(fromRequest.hasObject(kNoObject));
    // No setRoot is needed: the holder takes P1, C1, W1 and V3 from the place request as defaults,
    // where a holder without defaults reports a missing root.
    fromRequest.enterRepeat(u"NF");
    fromRequest.addAttrib(dtpAttribID(u"child"), kNoContext, kNoWorkspace, kNoObject, u"", u"");
    std::vector<dtpObjectDetailRequest> requests = fromRequest.getRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], dtpObjectDetailRequest(kW1, kC1, kP1, dtpContextID(), u"V3", u""));
    // With a source reference the attribute goes one level deeper, stored without its
    // reference type but with its node filter.
    dtpAttribID viaReference(u"acc");
    viaReference.setSourceRefID(u"accessories", u"NFa");
    fromRequest.addAttrib(viaReference, kNoContext, kNoWorkspace, kNoObject, u"", u"");
    requests = fromRequest.getRequests();
    // The repeat is still open and is the one level entered so far, so the first entry is the
    // children selector of NF.
    const dtpObjectDetailSelector& nested = requests[0].getSelector()->subSelectors.begin()->second;
    const dtpObjectDetailSelector& deeper = nested.subSelectors.at(viaReference.sourceRef);
    ASSERT_EQ(deeper.attributes.size(), 1u);
    EXPECT_TRUE(deeper.attributes.begin()->sourceRef.id.empty());
    EXPECT_EQ(deeper.attributes.begin()->sourceRef.nodeFilter, u"NFa");
}
