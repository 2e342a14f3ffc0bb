// Object-detail requests, selectors, searches and the other requests as they go on the wire.

#include "dtpObjectRequestAdaptor.h"
#include "dtpVersionDetail.h"

#include "SoapContext.h"
#include "vornSoap.h"

#include <gtest/gtest.h>

namespace {

// The tests keep the adaptor's results as raw pointers and never free them, so the fixture's
// context has to stay alive until the last check on a wire object.
class dtpObjectRequestAdaptorTest : public testing::Test {
protected:
    SoapContext context;
    // Must stay declared after context: members are initialised in declaration order, and get()
    // needs a constructed context.
    struct soap* soap = context.get();
};

// The transformation is left empty, so two identifiers made here with the same name differ in
// their price number alone.
dtpAttribID priced(const std::u16string& id, int32_t price) { return dtpAttribID(id, price, dtpTransformation::ID()); }

// Display context, version and plan are empty and no selector is created; RequestFields relies on
// this when it expects null pointers for version, plan and selector.
dtpObjectDetailRequest boltRequest() {
    return dtpObjectDetailRequest(dtpWorkspaceID(u"ws-main"), dtpContextID(u"ctx-en"), dtpVORNObjectRef(u"P-100", u"Product"),
                                  dtpContextID(), u"", u"");
}

}  // namespace

// Six attributes go in and three wire selectors come out: the three "price" entries collapse into
// one, the pseudo attribute is left out, and the two "name" entries stay apart.
TEST_F(dtpObjectRequestAdaptorTest, PriceNumbersOfOneAttributeGoTogether) {
    dtpObjectDetailSelector selector;
    selector.attributes = {priced(u"price", 0), priced(u"price", 5), priced(u"price", 2), priced(u"name", 0),
                           dtpAttribID::pseudoExportDataID()};
    // Shares the name "name" with an entry above, but carries a transformation, a source reference
    // and a term item. Entries are merged over their price numbers only, so this one needs a wire
    // selector of its own.
    dtpAttribID referenced(u"name");
    referenced.transformation.id = u"upper";
    referenced.sourceRef = dtpAttribID::SourceRefID(u"accessory", u"filter");
    referenced.termItem = 4;
    selector.attributes.insert(referenced);
    const obj__ObjectSelector* wire = dtpObjectRequestAdaptor::toSelector(soap, selector);
    ASSERT_EQ(wire->attribSelectors.size(), 3u);
    // The checks go by position: plain "name" comes first, then "name" through the reference, then
    // "price", although "price" was listed first in the selector.
    const obj__AttribSelector* name = wire->attribSelectors[0];
    EXPECT_EQ(name->attribID, "name");
    EXPECT_TRUE(name->priceNumber.empty());
    EXPECT_EQ(name->transformation, nullptr);
    // Without a source reference these two stay null, whereas the target object fields below are
    // present as empty strings.
    EXPECT_EQ(name->refTypeID, nullptr);
    EXPECT_EQ(name->referenceID, nullptr);
    ASSERT_NE(name->refTargetObjectID, nullptr);  // sent even when empty
    EXPECT_EQ(*name->refTargetObjectID, "");
    ASSERT_NE(name->refTargetObjectTypeID, nullptr);
    const obj__AttribSelector* throughReference = wire->attribSelectors[1];
    ASSERT_NE(throughReference->refTypeID, nullptr);
    EXPECT_EQ(*throughReference->refTypeID, "accessory");
    EXPECT_EQ(*throughReference->transformation, "upper");
    EXPECT_EQ(*throughReference->termItem, 4);
    const obj__AttribSelector* price = wire->attribSelectors[2];
    EXPECT_EQ(price->attribID, "price");
    // From 0, 5 and 2 the zero is dropped and the rest is sent in ascending order.
    EXPECT_EQ(price->priceNumber, (std::vector<int>{2, 5}));

    // A lone price number 0 still yields a selector for the attribute, but with an empty number
    // list: zero stands for no particular price and does not suppress the attribute.
    selector.attributes = {priced(u"price", 0)};
    EXPECT_TRUE(dtpObjectRequestAdaptor::toSelector(soap, selector)->attribSelectors[0]->priceNumber.empty());
}

TEST_F(dtpObjectRequestAdaptorTest, PseudoTablesAreNotSent) {
    dtpObjectDetailSelector selector;
    selector.tables = {dtpAttribID(u"specs"), dtpAttribID::pseudoObjectID(), dtpAttribID::pseudoObjectNameID()};
    selector.tableForm = 2;
    // Zero is the telling value here, because the pointer checked below must be set even then; a
    // conversion that skipped zeros would leave it null.
    selector.versionListRequest = 0;
    const obj__ObjectSelector* wire = dtpObjectRequestAdaptor::toSelector(soap, selector);
    EXPECT_EQ(wire->tableIDs, std::vector<std::string>{"specs"});
    EXPECT_EQ(wire->tableForm, 2);
    ASSERT_NE(wire->versionListRequest, nullptr);  // always sent
    // A selector that belongs to no reference has a null reference type but still an empty node
    // filter string.
    EXPECT_EQ(wire->refTypeID, nullptr);
    ASSERT_NE(wire->nodeFilterID, nullptr);
    EXPECT_EQ(*wire->nodeFilterID, "");
}

TEST_F(dtpObjectRequestAdaptorTest, NestedSelectors) {
    dtpObjectDetailRequest request = boltRequest();
    dtpObjectDetailSelector& children = request.addDefaultSelector();
    // Asking for the default selector twice gives the same object, and so does asking for the
    // sub-selector with an empty node filter. Settings made through one of these ways are
    // therefore seen through the others, and no second entry appears.
    EXPECT_EQ(&request.addDefaultSelector(), &children);
    EXPECT_EQ(&request.getOrCreateSelector().getSubSelector(u""), &children);
    children.getAllAttr = true;
    // Called for its side effect: the sub-selector is created on first access, which brings the
    // count to two.
    request.getOrCreateSelector().getSubSelectorByID(dtpAttribID::SourceRefID(u"accessory", u"nf-products"));
    EXPECT_EQ(request.getSelector()->subSelectors.size(), 2u);

    const obj__ObjectDetailRetriever* wire = dtpObjectRequestAdaptor::toRetriever(soap, request, "InDesign");
    ASSERT_NE(wire->selector, nullptr);
    ASSERT_EQ(wire->selector->objectSelector.size(), 2u);
    // The sub-selector with a reference type is sent before the default one, although it was
    // created later.
    const obj__ObjectSelector* accessory = wire->selector->objectSelector[0];
    EXPECT_EQ(*accessory->refTypeID, "accessory");
    EXPECT_EQ(*accessory->nodeFilterID, "nf-products");
    const obj__ObjectSelector* childSelector = wire->selector->objectSelector[1];
    // On the wire the default sub-selector is recognisable by a null reference type together with
    // an empty node filter.
    EXPECT_EQ(childSelector->refTypeID, nullptr);
    EXPECT_EQ(*childSelector->nodeFilterID, "");
    EXPECT_TRUE(childSelector->getAllAttr);
}

TEST_F(dtpObjectRequestAdaptorTest, RequestFields) {
    dtpObjectDetailRequest request = boltRequest();
    obj__ObjectDetailRetriever* wire = dtpObjectRequestAdaptor::toRetriever(soap, request, "");
    EXPECT_EQ(wire->contextID, "ctx-en");
    EXPECT_EQ(*wire->objectID, "P-100");
    EXPECT_EQ(*wire->objectTypeID, "Product");
    // The selector is created on demand, so a request on which nobody asked for one is sent
    // without it.
    EXPECT_EQ(wire->selector, nullptr);
    EXPECT_EQ(wire->versionObjectID, nullptr);
    EXPECT_EQ(wire->planID, nullptr);
    EXPECT_EQ(wire->displayContextID, "");
    EXPECT_EQ(wire->pathsUnder, nullptr);
    EXPECT_EQ(wire->format, "");

    request.versionObjectID = u"V-2024";
    request.planID = u"PP-1";
    request.pathsUnder = dtpVORNObjectRef(u"F-root", u"");
    // The request is converted anew after each change, and the checks that follow read the new
    // wire object.
    wire = dtpObjectRequestAdaptor::toRetriever(soap, request, "InDesign");
    EXPECT_EQ(*wire->versionObjectID, "V-2024");
    EXPECT_EQ(*wire->planID, "PP-1");
    EXPECT_EQ(wire->pathsUnder, nullptr);  // a reference without type
    EXPECT_EQ(wire->format, "InDesign");
    // With the type added, the same reference is now sent; the identifier alone was not enough.
    request.pathsUnder.objectTypeID = u"folder";
    EXPECT_EQ(dtpObjectRequestAdaptor::toRetriever(soap, request, "")->pathsUnder->objectID, "F-root");

    // From a version detail: its workspace, context and version, nothing else.
    dtpVersionDetail version;
    version.versionID = u"V-7";
    version.context = dtpContextID(u"ctx-de");
    version.workspace = dtpWorkspaceID(u"ws-draft");
    const dtpObjectDetailRequest versioned(version, dtpVORNObjectRef(u"P-100", u"Product"));
    EXPECT_TRUE(versioned == dtpObjectDetailRequest(dtpWorkspaceID(u"ws-draft"), dtpContextID(u"ctx-de"),
                                                    dtpVORNObjectRef(u"P-100", u"Product"), dtpContextID(), u"V-7", u""));
    EXPECT_TRUE(versioned.displayContextID.id.empty());
    // Needs its own check, since the comparison above does not look at selectors.
    EXPECT_EQ(versioned.getSelector(), nullptr);

    // Requests that differ only in their selectors are equal.
    dtpObjectDetailRequest other = request;
    // The copy gets a selector while the original has none, so even having one at all makes no
    // difference to equality.
    other.getOrCreateSelector().getAllAsset = true;
    EXPECT_TRUE(other == request);
}

TEST_F(dtpObjectRequestAdaptorTest, AssetSelections) {
    dtpObjectDetailSelector selector;
    // Three cases: no object, an object without type, and a full reference with a version. Each
    // asset attribute is sent, but the object fields are filled for the last case only.
    selector.assets = {dtpAssetSelector{dtpAttribID(u"a-all"), {}, u""},
                       dtpAssetSelector{dtpAttribID(u"b-untyped"), dtpVORNObjectRef(u"A-1", u""), u""},
                       dtpAssetSelector{dtpAttribID(u"c-one"), dtpVORNObjectRef(u"A-1", u"Asset"), u"3"}};
    const obj__ObjectSelector* wire = dtpObjectRequestAdaptor::toSelector(soap, selector);
    ASSERT_EQ(wire->assetRefTypes.size(), 3u);
    // An object identifier without a type counts as no object, so "A-1" in the second entry is
    // dropped and both entries look alike apart from their attribute.
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(wire->assetRefTypes[i]->refObjectID, nullptr);
        EXPECT_EQ(wire->assetRefTypes[i]->refObjectTypeID, nullptr);
        EXPECT_EQ(wire->assetRefTypes[i]->refObjectVersion, nullptr);
    }
    EXPECT_EQ(*wire->assetRefTypes[2]->refObjectID, "A-1");
    EXPECT_EQ(*wire->assetRefTypes[2]->refObjectTypeID, "Asset");
    EXPECT_EQ(*wire->assetRefTypes[2]->refObjectVersion, "3");
}

TEST_F(dtpObjectRequestAdaptorTest, SearchMountAndPlanStates) {
    dtpSearchParameters search;
    search.searchString = u"bolt";
    search.searchTypes = {1, 3};
    // Has an identifier but no type, so it is left out just like pathsUnder in a detail request.
    search.searchUnder = dtpVORNObjectRef(u"F-products", u"");
    const obj__SearchParameters* wireSearch = dtpObjectRequestAdaptor::toSearchParameters(soap, search);
    EXPECT_EQ(*wireSearch->searchString, "bolt");
    // An unset context is sent as an empty string, not as a null pointer.
    EXPECT_EQ(*wireSearch->contextID, "");
    EXPECT_EQ(wireSearch->searchUnder, nullptr);
    EXPECT_EQ(wireSearch->searchTypes, (std::vector<int>{1, 3}));

    dtpMount::Request mount;
    mount.version.versionID = u"V-2024";
    mount.objectID = u"P-100";
    mount.nthInSection = 4;
    const obj__MountRequest* wireMount = dtpObjectRequestAdaptor::toMountRequest(soap, mount);
    EXPECT_EQ(wireMount->versionID, "V-2024");
    EXPECT_EQ(wireMount->nthInSection, 4);
    ASSERT_NE(wireMount->processInternalID, nullptr);  // sent even when empty
    ASSERT_NE(wireMount->previousRequestErrorMessages, nullptr);

    // The single element starts with its default values; the page number is not touched and
    // reaches the wire as -1.
    std::vector<dtpPagePlanState> states(1);
    states[0].planID = u"PP-1";
    states[0].state = 3;
    const obj__PagePlanStateList* list = dtpObjectRequestAdaptor::toPlanStateList(soap, states);
    ASSERT_EQ(list->elements.size(), 1u);
    EXPECT_EQ(list->elements[0]->pageNumber, -1);
    EXPECT_EQ(*list->elements[0]->planID, "PP-1");
    EXPECT_EQ(*list->elements[0]->planPath, "");
    // The state set to 3 above is not passed on; the field stays null whatever the element holds
    // here.
    EXPECT_EQ(list->elements[0]->state, nullptr);

    dtpAssetDetail known;
    known.assetRef = dtpVORNObjectRef(u"A-1", u"Asset");
    known.relativePath = u"images/x.png";
    const obj__AssetDetailArray* assets = dtpObjectRequestAdaptor::toAssetDetails(soap, {known});
    ASSERT_EQ(assets->value.size(), 1u);
    EXPECT_EQ(assets->value[0]->refObjectID, "A-1");
    // Of the known asset the object reference is sent, but the relative path is not, even though
    // it was filled in.
    EXPECT_EQ(assets->value[0]->relativePath, nullptr);
    EXPECT_EQ(assets->value[0]->needsDownload, nullptr);
}
