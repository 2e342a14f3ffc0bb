/*
 * Builds request objects with fixed values out of small helpers: single values become the pointers
 * that optional items need, small objects are made from them, and the builders further down join
 * these into whole requests. The objects come from one SOAP context that the class owns, so the
 * pointers handed out are valid only as long as the ObjectRetrievalSamples object lives. The
 * builders make new objects on each call, so a test may change its own without touching a later
 * result. The expected request messages depend on these values: changing one here changes the
 * bytes sent.
 */
#pragma once
// Requests of the object retrieval service as a client builds them, shared by the tests of the
// exact request bytes and the round trips through the test server. Every object lives in a SOAP
// context of the samples' own, as objects a client builds stay the client's.

#include "soapTestSupport.h"

#include <initializer_list>
#include <string>

class ObjectRetrievalSamples {
public:
    // Gives tests the same context the builders use, so that objects they add themselves live as
    // long as the rest of the request.
    struct soap* soap() { return context_.get(); }

    // An optional text is a pointer, and null means absent. text("") is therefore not the same as
    // leaving the item out: it gives an item that is present and empty. The value itself must not
    // be null.
    std::string* text(const char* value) {
        std::string* p = soap_new_std__string(soap_);
        *p = value;
        return p;
    }
    // As with text, a pointer to zero is a present item with the value 0, while null leaves the
    // item out.
    int* number(int value) {
        int* p = soap_new_int(soap_);
        *p = value;
        return p;
    }
    double* real(double value) {
        double* p = soap_new_double(soap_);
        *p = value;
        return p;
    }
    bool* flag(bool value) {
        bool* p = soap_new_bool(soap_);
        *p = value;
        return p;
    }
    // A block of bytes that lives as long as the samples.
    xsd__base64Binary bytes(std::initializer_list<unsigned char> values) {
        xsd__base64Binary b;
        b.__size = static_cast<int>(values.size());
        // One byte more than the values need is requested, so an empty list still asks for a block
        // of one byte. __size counts the values alone: {0xff} takes two bytes and has the size 1.
        b.__ptr = static_cast<unsigned char*>(soap_malloc(soap_, values.size() + 1));
        int i = 0;
        for (unsigned char v : values) b.__ptr[i++] = v;
        return b;
    }

    // A null name or password leaves that item absent. user(nullptr, nullptr) still returns an
    // object, so a request can carry a user detail without content.
    obj__UserDetail* user(const char* name, const char* password) {
        obj__UserDetail* u = soap_new_obj__UserDetail(soap_);
        if (name) u->userName = text(name);
        if (password) u->password = text(password);
        return u;
    }
    // The type comes first and the id second. Both are plain strings in the object, so neither
    // argument may be null.
    obj__ObjectRef* ref(const char* type, const char* id) {
        obj__ObjectRef* r = soap_new_obj__ObjectRef(soap_);
        r->objectTypeID = type;
        r->objectID = id;
        return r;
    }
    obj__AttribSelector* attrib(const char* id) {
        obj__AttribSelector* a = soap_new_obj__AttribSelector(soap_);
        a->attribID = id;
        return a;
    }

    // A selector with every item set.
    obj__ObjectSelector* fullSelector() {
        obj__ObjectSelector* s = soap_new_obj__ObjectSelector(soap_);
        s->assetForm = 2;
        s->getAllAttr = true;
        s->tableForm = 1;
        s->getDefaultTemplate = true;
        s->versionListRequest = number(3);
        obj__AssetSelector* image = soap_new_obj__AssetSelector(soap_);
        image->referenceType = "image";
        image->refObjectID = text("A-1");
        image->refObjectTypeID = text("asset");
        image->refObjectVersion = text("2");
        // This second asset selector has nothing but its type, next to the image selector with its
        // optional items filled, so one list holds both forms.
        obj__AssetSelector* pdf = soap_new_obj__AssetSelector(soap_);
        pdf->referenceType = "pdf";
        s->assetRefTypes = {image, pdf};
        obj__AttribSelector* price = attrib("price");
        price->priceNumber = {1, 2};
        price->transformation = text("tr");
        price->refTypeID = text("rt");
        price->referenceID = text("ref");
        price->refTargetObjectID = text("T-1");
        price->compositeAttributeTypeID = text("ct");
        price->compositeAttributeObjectID = text("co");
        price->termItem = number(4);
        price->valueMode = number(1);
        price->refTargetObjectTypeID = text("tt");
        // The same pairing again: price with its optional items set, then a selector with nothing
        // but the id.
        s->attribSelectors = {price, attrib("name")};
        // The nested selector gets no selectors of its own, which ends the nesting after one
        // level.
        obj__ObjectSelector* nested = soap_new_obj__ObjectSelector(soap_);
        nested->getAllAttr = true;
        s->objectSelector = {nested};
        s->tableIDs = {"T-small", "T-long"};
        s->refTypeID = text("accessory");
        obj__AttributeGroupSelector* group = soap_new_obj__AttributeGroupSelector(soap_);
        group->attributeGroupID = "G-tech";
        group->attribSelectors = {attrib("weight")};
        s->attributeGroups = {group};
        s->nodeFilterID = text("nf-1");
        return s;
    }

    // A retriever with every item set.
    obj__ObjectDetailRetriever* fullRetriever() {
        obj__ObjectDetailRetriever* r = soap_new_obj__ObjectDetailRetriever(soap_);
        r->format = "full";
        r->objectTypeID = text("Product");
        r->contextID = "ctx-de";
        r->objectID = text("P-100");
        r->selector = fullSelector();
        r->workspaceID = "ws-main";
        r->versionObjectID = text("v-1");
        r->planID = text("plan-7");
        r->displayContextID = "ctx-en";
        r->pathsUnder = ref("publication", "PUB-1");
        return r;
    }

    // An asset detail with every item set, two blocks of content among them.
    obj__AssetDetail* fullAsset() {
        obj__AssetDetail* a = soap_new_obj__AssetDetail(soap_);
        a->refObjectTypeID = "Asset";
        a->refObjectVersion = "3";
        a->editDate = "2024-05-01T10:00:00Z";
        a->width = 210.5;
        // 0.1 has no exact binary form, so the way numbers are turned into text shows in the bytes
        // of the message. The name further down does the same for the escaping of & and <.
        a->height = 0.1;
        a->needsDownload = flag(true);
        a->size = number(1024);
        a->sizeString = text("1 \"KB\"");
        a->transformation = text("thumb");
        a->name = "R&D <front>.jpg";
        a->referenceType = "image";
        a->refObjectID = "A-1";
        a->relativePath = text("img/front.jpg");
        // The first block has three bytes and needs no base64 padding (AAEC), the second has one
        // byte and needs two padding signs (/w==). The first starts with a zero byte, so the
        // length must come from __size and not from a terminator.
        a->content = {bytes({0, 1, 2}), bytes({0xff})};
        return a;
    }

    // The request items of each operation, as in the request fixtures.
    struct GetObjectList {
        obj__UserDetail* user;
        obj__ObjectDetailRetrieverArray* retrievers;
        obj__AssetDetailArray* assets;
    };
    GetObjectList getObjectList() {
        // The values follow the order of the struct's fields: user, retrievers, assets. The struct
        // is returned by value, but its pointers lead to objects of the samples' context.
        GetObjectList r{user("demo", "secret"), soap_new_obj__ObjectDetailRetrieverArray(soap_),
                        soap_new_obj__AssetDetailArray(soap_)};
        // The null entry is left out.
        r.retrievers->value = {fullRetriever(), soap_new_obj__ObjectDetailRetriever(soap_), nullptr};
        // A default object follows the full one, so the message also shows what an asset without
        // values looks like.
        r.assets->value = {fullAsset(), soap_new_obj__AssetDetail(soap_)};
        return r;
    }

    obj__ObjectDetailRetriever* pathsRetriever() {
        // The selector stays null here, unlike in fullRetriever and tableRetriever, so a test must
        // not write through it.
        obj__ObjectDetailRetriever* r = soap_new_obj__ObjectDetailRetriever(soap_);
        r->format = "path";
        r->objectTypeID = text("Product");
        r->contextID = "ctx-de";
        r->objectID = text("P-100");
        r->workspaceID = "ws-main";
        r->displayContextID = "ctx-de";
        r->pathsUnder = ref("folder", "F-root");
        return r;
    }

    obj__SearchParameters* searchParameters() {
        obj__SearchParameters* p = soap_new_obj__SearchParameters(soap_);
        p->resultCount = 25;
        p->searchFreeText = true;
        p->contextID = text("ctx-de");
        p->searchString = text("bolt");
        p->workspaceID = text("ws-main");
        p->searchUnder = ref("folder", "F-root");
        // The types are not in ascending order, so a writer that sorted them would change the
        // message.
        p->searchTypes = {3, 1};
        return p;
    }

    obj__MountRequest* mountRequest() {
        obj__MountRequest* m = soap_new_obj__MountRequest(soap_);
        m->objectTypeID = "Product";
        m->pageNumber = 3;
        m->nthOnPage = 1;
        m->column = 2;
        m->nthInSection = 5;
        // Present but empty, so the message has an element without text. The versionID is not set;
        // tests that need one add it.
        m->processInternalID = text("");
        m->previousRequestErrorMessages = text("first try failed");
        m->objectID = "P-100";
        m->sectionID = "S-1";
        return m;
    }

    obj__ObjectDetailRetriever* tableRetriever() {
        obj__ObjectDetailRetriever* r = soap_new_obj__ObjectDetailRetriever(soap_);
        r->format = "table";
        r->objectTypeID = text("Product");
        r->contextID = "ctx-de";
        r->objectID = text("P-100");
        // The selector exists from the start, so that tests can replace tableIDs through it
        // without building one.
        r->selector = soap_new_obj__ObjectSelector(soap_);
        r->selector->tableForm = 1;
        r->selector->tableIDs = {"T-long"};
        r->workspaceID = "ws-main";
        r->displayContextID = "ctx-de";
        return r;
    }

    obj__TableMounted* tableMounted() {
        obj__TableMounted* t = soap_new_obj__TableMounted(soap_);
        t->frameWidth = 180;
        t->frameHeight = 120.5;
        t->pageColumnHeight = 250;
        t->nextMountIsLeftPage = true;
        // The three columns add up to the frame's width: 60 + 60 + 60 = 180.
        t->colWidths = {60, 60, 60};
        t->rowHeights = {12.5, 0.1};
        t->state = "part=1";
        return t;
    }

    obj__PagePlanState* planState(int page, const char* plan, const char* path) {
        // A null plan or path leaves that item absent. The state is not set here; planList adds it
        // to its second entry.
        obj__PagePlanState* s = soap_new_obj__PagePlanState(soap_);
        s->pageNumber = page;
        if (plan) s->planID = text(plan);
        if (path) s->planPath = text(path);
        return s;
    }
    obj__PagePlanStateList* planList() {
        obj__PagePlanStateList* l = soap_new_obj__PagePlanStateList(soap_);
        obj__PagePlanState* second = planState(2, "PP-2", nullptr);
        second->state = number(1);
        // The two entries complement each other: the first has a path and no state, the second a
        // state and no path.
        l->elements = {planState(1, "PP-1", "/PUB-1/S-1/PP-1"), second};
        return l;
    }

    obj__TypeAheadParams* typeAheadParams() {
        obj__TypeAheadParams* p = soap_new_obj__TypeAheadParams(soap_);
        p->searchUnderObjectTypeID = text("");
        p->contextID = "ctx-de";
        p->workspaceID = "ws-main";
        // The leading blank is part of the search text and has to arrive with it.
        p->searchString = " bo";
        p->resultLimit = 10;
        p->product = true;
        p->publishing = true;
        p->commercial = true;
        p->searchUnderObjectID = text("F-root");
        p->filterObjectTypeIDs = {"Product", "asset"};
        return p;
    }

private:
    // Declared before soap_ because members are initialised in the order of their declaration and
    // soap_ is taken from context_.
    SoapContext context_;
    struct soap* soap_ = context_.get();
};
