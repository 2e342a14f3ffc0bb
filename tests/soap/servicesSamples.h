#pragma once
// Requests of the attribute group, object write, workflow, object type, reference type, version,
// context, workspace, conversion table and table type services as a client builds them, shared by
// the tests of the exact request bytes and the round trips through the test server. Every object
// lives in a SOAP context of the samples' own, as objects a client builds stay the client's.

#include "soapTestSupport.h"

#include <initializer_list>
#include <string>

class ServiceSamples {
public:
    struct soap* soap() { return soap_; }

    std::string* text(const char* value) {
        std::string* p = soap_new_std__string(soap_);
        *p = value;
        return p;
    }
    bool* flag(bool value) {
        bool* p = soap_new_bool(soap_);
        *p = value;
        return p;
    }

    // Fills a user detail of any service; a null text leaves its item absent.
    template <class UserDetail>
    UserDetail* user(UserDetail* detail, const char* name, const char* password) {
        if (name) detail->userName = text(name);
        if (password) detail->password = text(password);
        return detail;
    }

    // A user detail with the sample server's demo user, as clients always send one: the server
    // takes request items by position, so a request without it is misread.
    template <class UserDetail>
    UserDetail* demo(UserDetail* (*make)(struct soap*, int)) {
        return user(make(soap_, -1), "demo", "demo");
    }

    // ---- object write

    objw__AttributeWriteValue* writeValue(const char* attribID, const char* referenceID,
                                          std::initializer_list<const char*> values) {
        objw__AttributeWriteValue* v = soap_new_objw__AttributeWriteValue(soap_);
        v->attribID = attribID;
        v->referenceID = referenceID;
        for (const char* value : values) v->attribValue.push_back(value);
        return v;
    }
    objw__ObjectRef* writeRef(const char* type, const char* id) {
        objw__ObjectRef* r = soap_new_objw__ObjectRef(soap_);
        r->objectTypeID = type;
        r->objectID = id;
        return r;
    }

    // A page with every kind of item: a placed object in a section and one without its object, a
    // note with every item and one with none.
    objw__PageDetail* page() {
        objw__PageDetail* p = soap_new_objw__PageDetail(soap_);
        p->attributes = {writeValue("pageTitle", "", {"Fasteners"})};
        p->content = soap_new_xsd__base64Text(soap_);
        p->content->text = "Page \"1\"";
        objw__PlacedItem* placed = soap_new_objw__PlacedItem(soap_);
        placed->item = writeRef("Product", "P-100");
        objw__AutopageSection* section = soap_new_objw__AutopageSection(soap_);
        section->sectionID = "S-1";
        section->nthInSection = 2;
        placed->autopageSections = {section};
        p->placedItems = {placed, soap_new_objw__PlacedItem(soap_)};
        p->versionObjectID = text("V-2024");
        p->plannedPageObjectID = text("PP-1");
        objw__NoteSetting* note = soap_new_objw__NoteSetting(soap_);
        note->l = 36;
        note->t = 48.5;
        note->r = 290.25;
        note->b = 0.1;
        note->status = flag(true);
        note->noteID = "N-1";
        note->newText = text("Check <price> & size");
        p->noteSettings = {note, soap_new_objw__NoteSetting(soap_)};
        return p;
    }

    // The write record of an object with the items that every caller fills.
    objw__ObjectWriteDetail* writeDetail(const char* objectID, const char* objectType, const char* name,
                                         const char* parentID, const char* parentType) {
        objw__ObjectWriteDetail* d = soap_new_objw__ObjectWriteDetail(soap_);
        d->beforePageInternalID = text("");
        d->canWriteInheritedAttribute = flag(false);
        d->contextID = "ctx-de";
        d->objectID = text(objectID);
        d->objectType = objectType;
        d->name = name;
        d->parentObjectID = text(parentID);
        d->parentObjectType = text(parentType);
        d->workspaceID = "ws-main";
        return d;
    }

    // The write-back record of a product: a multi-valued attribute, a page and a further object.
    objw__ObjectWriteDetail* productWrite() {
        objw__ObjectWriteDetail* d = writeDetail("P-100", "Product", "Hex bolt M8x40", "PG-bolts", "productgroup");
        d->attributes = {writeValue("name", "", {"Hex bolt M8x40"}),
                         writeValue("features", "R-1", {"DIN 933", "Zinc plated", "Fully threaded"}),
                         writeValue("price", "", {"0.35"})};
        d->pages = {page()};
        d->currentRevision = "4";
        objw__AdditionalWrites* further = soap_new_objw__AdditionalWrites(soap_);
        further->attributes = {writeValue("weight", "", {"17.6 g"})};
        further->objectRef = writeRef("Product", "P-400");
        d->AdditionalWrites = {further};
        return d;
    }

    // The write record of a document saved to the server, as an update of a stored one.
    objw__ObjectWriteDetail* documentWrite(const char* revision, bool withFile) {
        objw__ObjectWriteDetail* d =
            writeDetail("DOC-1", "DTPDocument", "Tools catalogue 2024", "PUB-1", "publication");
        *d->canWriteInheritedAttribute = true;
        if (withFile) d->filePath = text("upload/4711/catalogue.vdoc");
        d->currentRevision = revision;
        return d;
    }

    // ---- workflow

    wfm__Variable* variable(const char* name, int type, const char* value) {
        wfm__Variable* v = soap_new_wfm__Variable(soap_);
        v->name = name;
        v->type = type;
        v->value = value;
        return v;
    }
    wfm__VariableArray* variables(const char* note) {
        wfm__VariableArray* a = soap_new_wfm__VariableArray(soap_);
        a->note = text(note);
        a->array = {variable("approved", 1, "true"), variable("comment", 0, "Prices <checked> & fine")};
        return a;
    }

private:
    SoapContext context_;
    struct soap* soap_ = context_.get();
};
