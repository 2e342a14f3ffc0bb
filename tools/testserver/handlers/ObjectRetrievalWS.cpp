// The object retrieval service of the test server, answered from the sample catalogue
// ("catalogue.xml"), the service's own settings ("ObjectRetrievalWS.xml") and the attribute groups
// of the attribute group service ("AttributeGroupWS.xml").
//
// Object details honour their selectors: the attributes, attribute groups, media and tables asked
// for, the default template, and nested selectors for the objects reached through a reference
// type ("refObjects") or, without a reference type, for the children below a node filter
// ("objectDetail"). Entries of request lists that came as nil elements are passed over.

#include "Credentials.h"
#include "DocumentStore.h"
#include "SampleCatalogue.h"
#include "SampleData.h"
#include "SampleValues.h"
#include "WrittenValues.h"
#include "soapH.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

namespace {

using vorntest::SampleCatalogue;
using vorntest::optionalFlag;
using vorntest::optionalNumber;
using vorntest::optionalText;

// Selector nesting that a detail follows; the request reader already bounds the nesting of what
// arrives, this bounds the work done for it.
constexpr int kMaxSelectorDepth = 32;
constexpr int kInlineAssetForm = 2;
// The form of a client that reads media from the server's asset folder: only it gets their folder.
constexpr int kAssetPathForm = 4;
// The form in which a table cell's media come: to be downloaded by the client.
constexpr int kDownloadAssetForm = 0;
// The pseudo attribute by which a client asks for a publication's master document.
constexpr const char* kMasterDocument = "zorva.publicationMasterDocument";

std::string* text(struct soap* soap, const std::string& value) { return vorntest::newText(soap, value); }

int* number(struct soap* soap, int value) {
    int* p = soap_new_int(soap);
    *p = value;
    return p;
}

double* optionalReal(struct soap* soap, pugi::xml_node node, const char* name) {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) return nullptr;
    double* p = soap_new_double(soap);
    *p = a.as_double();
    return p;
}

std::string id(pugi::xml_node object) { return object.attribute("id").value(); }
std::string type(pugi::xml_node object) { return object.attribute("type").value(); }
bool named(pugi::xml_node node, const char* name) { return std::string(node.name()) == name; }

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// The object's user type: its own when the catalogue gives one, else its object type.
std::string userType(pugi::xml_node object) {
    const std::string own = object.attribute("userType").value();
    return own.empty() ? type(object) : own;
}

// The sample data of one call: the catalogue, the service's settings and the attribute groups.
struct ServiceData {
    SampleCatalogue catalogue;
    vorntest::SampleDocument settingsDocument, groupsDocument;
    pugi::xml_node settings, groups;

    bool load(struct soap* soap) {
        if (!catalogue.load(soap) || !vorntest::loadSampleData(soap, "ObjectRetrievalWS.xml", settingsDocument) ||
            !vorntest::loadSampleData(soap, "AttributeGroupWS.xml", groupsDocument))
            return false;
        settings = settingsDocument.child("objectRetrieval");
        groups = groupsDocument.child("attributeGroups");
        return settings && groups;
    }
    // The service's settings of an object type: its number in searches and its type-ahead kind.
    pugi::xml_node objectType(const std::string& id) const {
        return settings.find_child_by_attribute("objectType", "id", id.c_str());
    }
};

// One call: the sample data, the context and workspace asked in, and the media that the caller
// already holds (object and version), whose content is not sent again.
struct RetrievalCall {
    struct soap* soap;
    const ServiceData& data;
    std::string context;
    std::string workspace;
    std::set<std::pair<std::string, std::string>> knownAssets;
    // The version the request names; a page plan kept for that version answers in place of the
    // page's own.
    std::string version;
};

void rememberAssets(RetrievalCall& call, const obj__AssetDetailArray* assets) {
    if (!assets) return;
    for (const obj__AssetDetail* asset : assets->value)
        if (asset) call.knownAssets.emplace(asset->refObjectID, asset->refObjectVersion);
}

std::string checkScope(const RetrievalCall& call) { return vorntest::scopeStatus(call.soap, call.context, call.workspace); }

// The status of the scope (context and workspace) last checked in a call: the requests of a list
// mostly ask in one scope.
struct ScopeCheck {
    std::string context, workspace, status;

    const std::string& of(const RetrievalCall& call) {
        if (status.empty() || context != call.context || workspace != call.workspace) {
            context = call.context;
            workspace = call.workspace;
            status = checkScope(call);
        }
        return status;
    }
};

obj__ObjectRef* objectRef(const RetrievalCall& call, const std::string& objectID) {
    obj__ObjectRef* r = soap_new_obj__ObjectRef(call.soap);
    r->objectID = objectID;
    r->objectTypeID = type(call.data.catalogue.object(objectID));
    return r;
}

// ---- media

obj__AssetDetail* assetDetail(const RetrievalCall& call, pugi::xml_node media, const std::string& referenceType, int assetForm) {
    obj__AssetDetail* a = soap_new_obj__AssetDetail(call.soap);
    a->name = media.attribute("name").value();
    a->referenceType = referenceType;
    a->refObjectID = id(media);
    a->refObjectTypeID = type(media);
    a->refObjectVersion = media.attribute("version").value();
    a->editDate = media.attribute("editDate").value();
    a->width = media.attribute("width").as_double();
    a->height = media.attribute("height").as_double();
    if (assetForm == kAssetPathForm) a->relativePath = optionalText(call.soap, media, "relativePath");
    std::string bytes;
    const bool hasContent = call.data.catalogue.readDataFile(media.attribute("file").value(), bytes);
    a->size = number(call.soap, static_cast<int>(bytes.size()));
    a->sizeString = text(call.soap, std::to_string(bytes.size()));
    const bool known = call.knownAssets.count({a->refObjectID, a->refObjectVersion}) > 0;
    bool* needsDownload = soap_new_bool(call.soap);
    *needsDownload = hasContent && !known && assetForm != kInlineAssetForm;
    a->needsDownload = needsDownload;
    if (hasContent && !known && assetForm == kInlineAssetForm) {
        xsd__base64Binary content;
        content.__size = static_cast<int>(bytes.size());
        content.__ptr = static_cast<unsigned char*>(soap_malloc(call.soap, bytes.size() + 1));
        std::copy(bytes.begin(), bytes.end(), content.__ptr);
        a->content.push_back(content);
    }
    return a;
}

// The media that a data node refers to ("asset" and "assetRef" entries), those of a missing object
// left out.
obj__AssetDetail* referencedAsset(const RetrievalCall& call, pugi::xml_node entry, int assetForm) {
    const pugi::xml_node media = call.data.catalogue.object(entry.attribute("object").value());
    return media ? assetDetail(call, media, entry.attribute("referenceType").value(), assetForm) : nullptr;
}

bool assetSelected(pugi::xml_node entry, const obj__ObjectSelector& selector) {
    if (selector.getAllAsset) return true;
    for (const obj__AssetSelector* s : selector.assetRefTypes)
        if (s && s->referenceType == entry.attribute("referenceType").value() &&
            (!s->refObjectID || *s->refObjectID == entry.attribute("object").value()))
            return true;
    return false;
}

// ---- attribute values

bool priceSelected(int number, const obj__AttribSelector* selector) {
    return !selector || selector->priceNumber.empty() ||
           std::find(selector->priceNumber.begin(), selector->priceNumber.end(), number) != selector->priceNumber.end();
}

// The value of an attribute (a null node: an attribute the object lacks, sent empty), carrying the
// qualifiers of its selector, by which the client matches it to what it asked.
obj__AttributeValue* attributeValue(const RetrievalCall& call, const std::string& objectID, const std::string& attribID,
                                    pugi::xml_node attribute, const obj__AttribSelector* selector, int assetForm) {
    obj__AttributeValue* v = soap_new_obj__AttributeValue(call.soap);
    v->attribID = attribID;
    // What a write of the run left there, else the sample's value.
    const std::optional<std::vector<std::string>> written = vorntest::writtenValuesOf(call.soap).values(
        {objectID, call.context, call.workspace}, attribID, selector && selector->referenceID ? *selector->referenceID : "");
    v->attribValue = written ? *written : SampleCatalogue::values(attribute, call.context);
    for (pugi::xml_node term : attribute.children("term")) {
        const int termNumber = term.attribute("number").as_int();
        if (!priceSelected(termNumber, selector)) continue;
        obj__TermValue* t = soap_new_obj__TermValue(call.soap);
        t->number = termNumber;
        t->value = term.attribute("value").value();
        v->termValues.push_back(t);
    }
    for (pugi::xml_node ref : attribute.children("assetRef"))
        if (obj__AssetDetail* a = referencedAsset(call, ref, assetForm)) v->assetReferences.push_back(a);
    v->paraStyleName = optionalText(call.soap, attribute, "paraStyle");
    if (selector) {
        v->transformation = selector->transformation;
        v->refTypeID = selector->refTypeID;
        v->referenceID = selector->referenceID;
        v->refTargetObjectID = selector->refTargetObjectID;
        v->compositeAttributeTypeID = selector->compositeAttributeTypeID;
        v->compositeAttributeObjectID = selector->compositeAttributeObjectID;
        v->termItem = selector->termItem;
        v->valueMode = selector->valueMode;
        v->refTargetObjectTypeID = selector->refTargetObjectTypeID;
    }
    return v;
}

// The values of the selected attributes: those of the selectors in their order, or, without
// selectors and with all wanted, every attribute of the object.
std::vector<obj__AttributeValue*> attributeValues(const RetrievalCall& call, pugi::xml_node object,
                                                  const std::vector<obj__AttribSelector*>& selectors, bool all,
                                                  int assetForm) {
    std::vector<obj__AttributeValue*> result;
    if (all)
        for (pugi::xml_node attribute : object.children("attribute"))
            result.push_back(attributeValue(call, id(object), attribute.attribute("id").value(), attribute, nullptr, assetForm));
    for (const obj__AttribSelector* s : selectors) {
        if (!s || (all && object.find_child_by_attribute("attribute", "id", s->attribID.c_str()))) continue;
        const pugi::xml_node attribute = object.find_child_by_attribute("attribute", "id", s->attribID.c_str());
        result.push_back(attributeValue(call, id(object), s->attribID, attribute, s, assetForm));
    }
    return result;
}

obj__AttributeGroupValues* attributeGroupValues(const RetrievalCall& call, pugi::xml_node object,
                                                const obj__AttributeGroupSelector& selector, int assetForm) {
    obj__AttributeGroupValues* g = soap_new_obj__AttributeGroupValues(call.soap);
    g->attributeID = selector.attributeGroupID;
    const pugi::xml_node group = vorntest::findById(call.data.groups, "group", selector.attributeGroupID);
    if (!selector.attribSelectors.empty()) {
        g->attributes = attributeValues(call, object, selector.attribSelectors, false, assetForm);
        return g;
    }
    for (pugi::xml_node member : group.children("member")) {
        const char* attribID = member.attribute("attribute").value();
        if (pugi::xml_node attribute = object.find_child_by_attribute("attribute", "id", attribID))
            g->attributes.push_back(attributeValue(call, id(object), attribID, attribute, nullptr, assetForm));
    }
    return g;
}

// ---- tables

obj__TableDimension* dimension(struct soap* soap, pugi::xml_node node, const char* name) {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) return nullptr;
    obj__TableDimension* d = soap_new_obj__TableDimension(soap);
    d->size = a.as_double();
    d->unit = node.attribute("unit").as_int();
    d->noGrow = optionalFlag(soap, node, "noGrow");
    return d;
}

obj__TableCell* tableCell(const RetrievalCall& call, pugi::xml_node cell) {
    obj__TableCell* c = soap_new_obj__TableCell(call.soap);
    c->content = cell.child_value();
    c->rowSpan = cell.attribute("rowSpan").as_int(1);
    c->colSpan = cell.attribute("colSpan").as_int(1);
    c->vjust = cell.attribute("vjust").as_int();
    c->rotation = cell.attribute("rotation").as_int();
    c->storyDirection = cell.attribute("storyDirection").as_int();
    c->imageScale = cell.attribute("imageScale").as_int();
    c->textStyle = optionalText(call.soap, cell, "textStyle");
    c->backgroupColor = optionalText(call.soap, cell, "backgroupColor");
    c->ruleAbove = optionalText(call.soap, cell, "ruleAbove");
    c->ruleBelow = optionalText(call.soap, cell, "ruleBelow");
    c->ruleLeft = optionalText(call.soap, cell, "ruleLeft");
    c->ruleRight = optionalText(call.soap, cell, "ruleRight");
    c->processingFlags = optionalText(call.soap, cell, "processingFlags");
    for (pugi::xml_node ref : cell.children("reference")) {
        obj__Reference* r = soap_new_obj__Reference(call.soap);
        r->objectID = optionalText(call.soap, ref, "object");
        r->objectTypeID = type(call.data.catalogue.object(ref.attribute("object").value()));
        r->attribID = optionalText(call.soap, ref, "attribute");
        r->startPos = ref.attribute("start").as_int();
        r->endPos = ref.attribute("end").as_int();
        r->priceN = optionalNumber(call.soap, ref, "priceN");
        r->refType = optionalNumber(call.soap, ref, "refType");
        // A cell's image may come without the size the medium has (width and height 0: unknown).
        for (pugi::xml_node asset : ref.children("assetRef"))
            if (obj__AssetDetail* a = referencedAsset(call, asset, kDownloadAssetForm)) {
                a->width = asset.attribute("width").as_double(a->width);
                a->height = asset.attribute("height").as_double(a->height);
                r->assetReferences.push_back(a);
            }
        c->references.push_back(r);
    }
    return c;
}

obj__TableRow* tableRow(const RetrievalCall& call, pugi::xml_node row) {
    obj__TableRow* r = soap_new_obj__TableRow(call.soap);
    r->keepWithNext = row.attribute("keepWithNext").as_bool();
    r->type = optionalNumber(call.soap, row, "type");
    r->height = dimension(call.soap, row, "height");
    r->rowTypeID = optionalText(call.soap, row, "rowType");
    for (pugi::xml_node cell : row.children("cell")) r->cells.push_back(tableCell(call, cell));
    return r;
}

obj__ComplexTable* complexTable(const RetrievalCall& call, pugi::xml_node table) {
    obj__ComplexTable* t = soap_new_obj__ComplexTable(call.soap);
    t->tableType = table.attribute("id").value();
    t->width = dimension(call.soap, table, "width");
    t->height = dimension(call.soap, table, "height");
    for (pugi::xml_node column : table.children("column")) {
        obj__TableColumn* c = soap_new_obj__TableColumn(call.soap);
        c->width = dimension(call.soap, column, "width");
        c->columnTypeID = optionalText(call.soap, column, "type");
        t->columns.push_back(c);
    }
    for (pugi::xml_node row : table.children("row")) t->rows.push_back(tableRow(call, row));
    t->mountPlugin = optionalText(call.soap, table, "mountPlugin");
    if (pugi::xml_node data = table.child("mountPluginData").first_child()) {
        std::ostringstream xml;
        data.print(xml, "", pugi::format_raw);
        t->mountPluginData = text(call.soap, xml.str());
    }
    t->strokeDrawingOrder = table.attribute("strokeDrawingOrder").as_int();
    t->includeRulesInWidth = table.attribute("includeRulesInWidth").as_bool();
    return t;
}

// The object's tables as a context sees them: a table with a "context" serves that context only,
// in place of the table of the same identifier without one.
std::vector<pugi::xml_node> tablesInContext(pugi::xml_node object, const std::string& context) {
    const auto ownTableFor = [&](const std::string& tableID) {
        for (pugi::xml_node other : object.children("table"))
            if (tableID == other.attribute("id").value() && context == other.attribute("context").value()) return true;
        return false;
    };
    std::vector<pugi::xml_node> tables;
    for (pugi::xml_node table : object.children("table")) {
        const pugi::xml_attribute own = table.attribute("context");
        if (own ? context == own.value() : context.empty() || !ownTableFor(table.attribute("id").value()))
            tables.push_back(table);
    }
    return tables;
}

bool tableSelected(pugi::xml_node table, const obj__ObjectSelector& selector) {
    if (selector.tableIDs.empty()) return selector.tableForm != 0;
    return std::find(selector.tableIDs.begin(), selector.tableIDs.end(), table.attribute("id").value()) !=
           selector.tableIDs.end();
}

// ---- page plans

obj__CellMount* cellMount(const RetrievalCall& call, pugi::xml_node mount) {
    obj__CellMount* m = soap_new_obj__CellMount(call.soap);
    // A mount of an object missing from the catalogue keeps its place as a nil object.
    if (call.data.catalogue.object(mount.attribute("object").value())) m->objectID = objectRef(call, mount.attribute("object").value());
    m->placeObjectID = optionalText(call.soap, mount, "template");
    m->placeVersion = optionalText(call.soap, mount, "placeVersion");
    m->isTemplate = mount.attribute("isTemplate").as_bool();
    for (pugi::xml_node version : mount.children("filterVersion"))
        m->filterVersionObjectIDList.push_back(version.attribute("id").value());
    if (mount.attribute("priceTemplate")) m->priceTemplate = objectRef(call, mount.attribute("priceTemplate").value());
    return m;
}

// Object and pickup document are typed as the catalogue holds them.
obj__CellNode* cellNode(const RetrievalCall& call, pugi::xml_node node) {
    obj__CellNode* n = soap_new_obj__CellNode(call.soap);
    n->nodeID = node.attribute("object").value();
    n->nodeType = type(call.data.catalogue.object(n->nodeID));
    if (const pugi::xml_attribute document = node.attribute("pickupDocument")) {
        n->pickupDocumentID = text(call.soap, document.value());
        n->pickupType = text(call.soap, type(call.data.catalogue.object(document.value())));
    }
    n->pickupRevision = optionalText(call.soap, node, "pickupRevision");
    n->pickupDone = optionalFlag(call.soap, node, "pickupDone");
    return n;
}

obj__PageCell* pageCell(const RetrievalCall& call, pugi::xml_node cell) {
    obj__PageCell* c = soap_new_obj__PageCell(call.soap);
    c->l = cell.attribute("l").as_double();
    c->t = cell.attribute("t").as_double();
    c->r = cell.attribute("r").as_double();
    c->b = cell.attribute("b").as_double();
    c->mode = cell.attribute("mode").as_int();
    c->offer = optionalText(call.soap, cell, "offer");
    c->noteStatus = optionalFlag(call.soap, cell, "noteStatus");
    c->cellId = optionalText(call.soap, cell, "id");
    c->cellPickup = optionalFlag(call.soap, cell, "cellPickup");
    c->text = optionalText(call.soap, cell, "text");
    for (pugi::xml_node mount : cell.children("mount")) c->mounts.push_back(cellMount(call, mount));
    for (pugi::xml_node node : cell.children("node")) c->nodes.push_back(cellNode(call, node));
    return c;
}

obj__PlanVariant* planVariant(const RetrievalCall& call, pugi::xml_node variant, int depth) {
    obj__PlanVariant* v = soap_new_obj__PlanVariant(call.soap);
    v->isDefault = optionalFlag(call.soap, variant, "isDefault");
    v->name = variant.attribute("name").value();
    v->versionObjectID = variant.attribute("versionObject").value();
    v->contextID = variant.attribute("context").value();
    for (pugi::xml_node layer : variant.children("layer")) v->mountLayers.push_back(layer.child_value());
    if (depth < kMaxSelectorDepth)
        for (pugi::xml_node price : variant.children("priceVariant"))
            v->priceVariants.push_back(planVariant(call, price, depth + 1));
    v->info = variant.attribute("info").value();
    return v;
}

// The page's plan for the call's version, else its own plan (the one without a version).
pugi::xml_node planFor(const RetrievalCall& call, pugi::xml_node page) {
    pugi::xml_node own;
    for (pugi::xml_node plan : page.children("pagePlan")) {
        const std::string version = plan.attribute("version").value();
        if (!call.version.empty() && version == call.version) return plan;
        if (version.empty() && !own) own = plan;
    }
    return own;
}

obj__PagePlan* pagePlan(const RetrievalCall& call, pugi::xml_node page) {
    const pugi::xml_node plan = planFor(call, page);
    if (!plan) return nullptr;
    obj__PagePlan* p = soap_new_obj__PagePlan(call.soap);
    p->width = plan.attribute("width").as_double();
    p->height = plan.attribute("height").as_double();
    p->documentPageCount = plan.attribute("documentPageCount").as_int();
    p->pubTemplateSpreadIndexForLeftPage = plan.attribute("leftSpread").as_int();
    p->pubTemplateSpreadIndexForRightPage = plan.attribute("rightSpread").as_int();
    p->useMarkets = optionalFlag(call.soap, plan, "useMarkets");
    p->status = plan.attribute("status").value();
    for (pugi::xml_node version : plan.children("versionObject"))
        p->versionObjectIDList.push_back(version.attribute("id").value());
    for (pugi::xml_node cell : plan.children("cell")) p->cells.push_back(pageCell(call, cell));
    p->publicationTemplateObjectID = optionalText(call.soap, plan, "publicationTemplate");
    // The page produced for the plan, with its picture; the planned page itself when none is named.
    p->actualPageObjectID = plan.attribute("actualPage") ? optionalText(call.soap, plan, "actualPage") : text(call.soap, id(page));
    p->pageTemplateObjectID = optionalText(call.soap, plan, "pageTemplate");
    p->pickupPageID = optionalText(call.soap, plan, "pickupPage");
    p->pubPageID = text(call.soap, id(page));
    p->pubPageVersionID = optionalText(call.soap, plan, "pubPageVersion");
    p->pubSectionObjectID = text(call.soap, id(page.parent()));
    for (pugi::xml_node variant : plan.children("variant")) p->planVariants.push_back(planVariant(call, variant, 0));
    return p;
}

obj__AutoPage* autoPage(const RetrievalCall& call, pugi::xml_node object) {
    const pugi::xml_node list = object.child("autoPage");
    if (!list) return nullptr;
    obj__AutoPage* a = soap_new_obj__AutoPage(call.soap);
    for (pugi::xml_node ref : list.children("objectRef")) a->objects.push_back(objectRef(call, ref.attribute("object").value()));
    return a;
}

// ---- object details

// What identifies an object in any answer: type, identifier, name in the call's context, user type.
obj__ObjectDetail* briefDetail(const RetrievalCall& call, pugi::xml_node object) {
    obj__ObjectDetail* d = soap_new_obj__ObjectDetail(call.soap);
    d->status = "OK";
    d->objectType = text(call.soap, type(object));
    d->objectID = text(call.soap, id(object));
    const std::optional<std::string> renamed = vorntest::writtenValuesOf(call.soap).name({id(object), call.context, call.workspace});
    d->name = text(call.soap, renamed ? *renamed : SampleCatalogue::name(object, call.context));
    d->contextID = text(call.soap, call.context);
    d->workspaceID = text(call.soap, call.workspace);
    d->userTypeID = text(call.soap, userType(object));
    return d;
}

obj__ObjectDetail* objectDetail(const RetrievalCall& call, pugi::xml_node object, const obj__ObjectSelector* selector, int depth);

// A document saved to the server during its run, as an object of its own type.
obj__ObjectDetail* savedDocumentDetail(const RetrievalCall& call, const vorntest::StoredDocument& saved) {
    obj__ObjectDetail* d = soap_new_obj__ObjectDetail(call.soap);
    d->status = "OK";
    d->objectType = text(call.soap, saved.type);
    d->objectID = text(call.soap, saved.id);
    d->name = text(call.soap, saved.name);
    d->contextID = text(call.soap, call.context);
    d->workspaceID = text(call.soap, call.workspace);
    d->userTypeID = text(call.soap, saved.type);
    return d;
}


// The reference type of an object reference ("reference") or an asset reference ("asset", whose
// target is the media object); null for any other node.
const char* referenceTypeOf(pugi::xml_node entry) {
    const std::string_view kind = entry.name();
    if (kind == "reference") return entry.attribute("type").value();
    if (kind == "asset") return entry.attribute("referenceType").value();
    return nullptr;
}

// Details of the objects that a nested selector reaches: through its reference type (objects and
// media alike, as an image frame's query asks for its media), or the children that its node
// filter lets through.
void nestedDetails(const RetrievalCall& call, pugi::xml_node object, const obj__ObjectSelector& nested, int depth,
                   obj__ObjectDetail& detail) {
    if (nested.refTypeID) {
        for (pugi::xml_node ref : object.children()) {
            const char* referenceType = referenceTypeOf(ref);
            if (!referenceType || *nested.refTypeID != referenceType) continue;
            const pugi::xml_node target = call.data.catalogue.object(ref.attribute("object").value());
            if (!target) continue;
            obj__ObjectDetail* d = objectDetail(call, target, &nested, depth + 1);
            d->refTypeID = nested.refTypeID;
            d->nodeFilter = nested.nodeFilterID;
            detail.refObjects.push_back(d);
        }
        return;
    }
    // An unknown node filter lets no child through. Types are listed with commas: a type name may
    // hold a space.
    std::string types;
    if (nested.nodeFilterID && !nested.nodeFilterID->empty())
        types = "," + std::string(call.data.settings.find_child_by_attribute("nodeFilter", "id", nested.nodeFilterID->c_str())
                                      .attribute("types")
                                      .value()) + ",";
    for (pugi::xml_node child : call.data.catalogue.children(object)) {
        if (!types.empty() && types.find("," + type(child) + ",") == std::string::npos) continue;
        obj__ObjectDetail* d = objectDetail(call, child, &nested, depth + 1);
        d->nodeFilter = nested.nodeFilterID;
        detail.objectDetail.push_back(d);
    }
    for (const vorntest::StoredDocument& saved : vorntest::documentStoreOf(call.soap).childrenOf(id(object))) {
        if (!types.empty() && types.find(" " + saved.type + " ") == std::string::npos) continue;
        obj__ObjectDetail* d = savedDocumentDetail(call, saved);
        d->nodeFilter = nested.nodeFilterID;
        detail.objectDetail.push_back(d);
    }
}

obj__ObjectDetail* objectDetail(const RetrievalCall& call, pugi::xml_node object, const obj__ObjectSelector* selector, int depth) {
    obj__ObjectDetail* d = briefDetail(call, object);
    d->documentPrefix = optionalText(call.soap, object, "documentPrefix");
    d->nameParaStyleName = optionalText(call.soap, object, "nameParaStyle");
    d->isMarketPublication = optionalFlag(call.soap, object, "isMarketPublication");
    d->isModule = optionalFlag(call.soap, object, "isModule");
    if (const pugi::xml_node base = call.data.catalogue.object(object.attribute("base").value())) {
        d->baseObjectID = text(call.soap, id(base));
        d->baseObjectType = text(call.soap, type(base));
    }
    d->pagePlan = pagePlan(call, object);
    d->autoPage = autoPage(call, object);
    if (!selector) return d;
    for (pugi::xml_node asset : object.children("asset"))
        if (assetSelected(asset, *selector))
            if (obj__AssetDetail* a = referencedAsset(call, asset, selector->assetForm)) d->assets.push_back(a);
    // A media object's own file is its one asset when all are asked for, as a relink asks.
    if (selector->getAllAsset && object.attribute("file"))
        if (obj__AssetDetail* a = assetDetail(call, object, "zorva.asset.content", selector->assetForm))
            d->assets.push_back(a);
    d->attributes = attributeValues(call, object, selector->attribSelectors, selector->getAllAttr, selector->assetForm);
    for (const obj__AttributeGroupSelector* group : selector->attributeGroups)
        if (group) d->attributeGroupValues.push_back(attributeGroupValues(call, object, *group, selector->assetForm));
    for (pugi::xml_node table : tablesInContext(object, call.context))
        if (tableSelected(table, *selector)) d->tables.push_back(complexTable(call, table));
    if (selector->getDefaultTemplate)
        if (const pugi::xml_node t = call.data.catalogue.object(object.attribute("defaultTemplate").value()))
            d->defaultTemplate = assetDetail(call, t, "defaultTemplate", selector->assetForm);
    // The publication's master document, asked for as a pseudo attribute, comes as its one asset.
    for (const obj__AttribSelector* s : selector->attribSelectors)
        if (s && s->attribID == kMasterDocument)
            if (const pugi::xml_node t = call.data.catalogue.object(object.attribute("masterDocument").value()))
                d->assets.push_back(assetDetail(call, t, kMasterDocument, selector->assetForm));
    if (depth < kMaxSelectorDepth)
        for (const obj__ObjectSelector* nested : selector->objectSelector)
            if (nested) nestedDetails(call, object, *nested, depth, *d);
    return d;
}

// The detail that one object-detail request asks for; a detail with the reason as status when
// the object or its scope is unknown.
obj__ObjectDetail* retrieve(RetrievalCall& call, ScopeCheck& scope, const obj__ObjectDetailRetriever* retriever) {
    if (!retriever) {
        obj__ObjectDetail* d = soap_new_obj__ObjectDetail(call.soap);
        d->status = "No object requested";
        return d;
    }
    call.context = retriever->contextID;
    call.workspace = retriever->workspaceID;
    call.version = retriever->versionObjectID ? *retriever->versionObjectID : "";
    const std::string objectID = retriever->objectID ? *retriever->objectID : "";
    // A request without object and type asks for the server's root object.
    const bool forRoot = objectID.empty() && (!retriever->objectTypeID || retriever->objectTypeID->empty());
    const pugi::xml_node object = forRoot ? call.data.catalogue.root() : call.data.catalogue.object(objectID);
    std::string status = scope.of(call);
    if (status == "OK" && !object) {
        const std::optional<vorntest::StoredDocument> saved = vorntest::documentStoreOf(call.soap).find(objectID);
        if (saved && saved->revision > 0 && (!retriever->objectTypeID || *retriever->objectTypeID == saved->type))
            return savedDocumentDetail(call, *saved);
    }
    if (status == "OK" && (!object || (retriever->objectTypeID && *retriever->objectTypeID != type(object))))
        status = "Object not found: " + objectID;
    if (status != "OK") {
        obj__ObjectDetail* d = soap_new_obj__ObjectDetail(call.soap);
        d->status = status;
        d->objectID = retriever->objectID;
        d->objectType = retriever->objectTypeID;
        return d;
    }
    obj__ObjectDetail* d = objectDetail(call, object, retriever->selector, 0);
    d->versionObjectID = retriever->versionObjectID;
    return d;
}

int missingData(struct soap* soap) { return soap_receiver_fault(soap, "sample data missing", nullptr); }

// The "rule" entries of a data node as name and action pairs.
std::vector<obj__MountRule*> mountRules(struct soap* soap, pugi::xml_node node) {
    std::vector<obj__MountRule*> rules;
    for (pugi::xml_node rule : node.children("rule")) {
        obj__MountRule* m = soap_new_obj__MountRule(soap);
        m->ruleName = rule.attribute("name").value();
        m->ruleAction = rule.attribute("action").value();
        rules.push_back(m);
    }
    return rules;
}

// ---- plan states

// The state of each plan of the list among the pages below scope: the page's plan state, 0 for a
// plan that is not there.
std::vector<obj__PagePlanState*> planStates(const RetrievalCall& call, pugi::xml_node scope, const obj__PagePlanStateList* list) {
    std::vector<obj__PagePlanState*> result;
    if (!list) return result;
    for (const obj__PagePlanState* asked : list->elements) {
        if (!asked) continue;
        obj__PagePlanState* s = soap_new_obj__PagePlanState(call.soap);
        s->pageNumber = asked->pageNumber;
        s->planID = asked->planID;
        s->planPath = asked->planPath;
        const std::string planID = asked->planID ? *asked->planID : "";
        const pugi::xml_node page = scope.find_node([&](pugi::xml_node n) { return named(n, "object") && id(n) == planID; });
        s->state = number(call.soap, page ? page.attribute("planState").as_int() : 0);
        result.push_back(s);
    }
    return result;
}

// The answer of a plan state query: the states of the listed plans below the publication or
// section scopeID, or the reason why there are none.
int planStateAnswer(struct soap* soap, const std::string& scopeID, const std::string& scopeType,
                    const obj__PagePlanStateList* planList, obj__GetPlanStateResponse*& result) {
    ServiceData data;
    if (!data.load(soap)) return missingData(soap);
    result = soap_new_obj__GetPlanStateResponse(soap);
    const pugi::xml_node scope = data.catalogue.object(scopeID);
    if (type(scope) != scopeType) {
        result->status = "Unknown " + scopeType + " " + scopeID;
        return SOAP_OK;
    }
    result->status = "OK";
    result->elements = planStates(RetrievalCall{soap, data, "", "", {}, ""}, scope, planList);
    return SOAP_OK;
}

// ---- table mount plug-in

// The row where the next part starts, from the plug-in's state text: "" for the first part,
// "next=<row>" after it; -1 for any other text.
int nextRow(const std::string& state) {
    if (state.empty()) return 0;
    if (state.rfind("next=", 0) != 0 || state.size() == 5) return -1;
    char* end = nullptr;
    const long row = std::strtol(state.c_str() + 5, &end, 10);
    return *end || row < 0 || row > 1000000 ? -1 : static_cast<int>(row);
}

// One step of the "rowsPerFrame" plug-in. The state names the body row the reporting part starts
// with; the part's row heights (its header rows, then its body rows, a hidden row as a zero) say
// how many body rows it holds. The answer continues in the next part with the header and the body
// rows after them (4), is done when none are left (5), or asks for the next part when this one
// holds no body row (2).
obj__TableMountedResponse* tableMountStep(const RetrievalCall& call, pugi::xml_node table, const obj__TableMounted& mounted) {
    obj__TableMountedResponse* r = soap_new_obj__TableMountedResponse(call.soap);
    const int start = nextRow(mounted.state);
    if (start < 0) {
        r->action = 99;
        r->state = "Unknown plug-in state " + mounted.state;
        return r;
    }
    obj__ComplexTable* full = complexTable(call, table);
    std::vector<obj__TableRow*> header, body;
    for (obj__TableRow* row : full->rows) (row->type && *row->type == 1 ? header : body).push_back(row);
    const int reported = static_cast<int>(mounted.rowHeights.size());
    const int held = std::max(0, reported - static_cast<int>(header.size()));
    if (held == 0) {
        r->action = 2;  // the part holds no body row: try in the next column
        r->state = mounted.state;
        return r;
    }
    const int next = std::min(static_cast<int>(body.size()), start + held);
    if (next >= static_cast<int>(body.size())) {
        r->action = 5;  // done
        r->state = mounted.state;
        return r;
    }
    full->rows = header;
    full->rows.insert(full->rows.end(), body.begin() + next, body.end());
    r->table = full;
    r->action = 4;  // continue in the next column
    r->state = "next=" + std::to_string(next);
    return r;
}

// ---- search

bool contains(const std::string& text, const std::string& part, bool caseSensitive) {
    return caseSensitive ? text.find(part) != std::string::npos : lower(text).find(lower(part)) != std::string::npos;
}

// Whether one of the object's paths runs through the object under (the whole tree when empty).
bool below(const SampleCatalogue& catalogue, pugi::xml_node object, const std::string& under) {
    if (under.empty()) return true;
    for (const std::vector<pugi::xml_node>& path : catalogue.paths(object))
        for (pugi::xml_node step : path)
            if (id(step) == under) return true;
    return false;
}

bool searchMatches(const RetrievalCall& call, pugi::xml_node object, const obj__SearchParameters& p) {
    const std::string wanted = p.searchString ? *p.searchString : "";
    if (contains(SampleCatalogue::name(object, call.context), wanted, p.caseSensitive)) return true;
    if (!p.searchFreeText) return false;
    for (pugi::xml_node attribute : object.children("attribute"))
        for (const std::string& value : SampleCatalogue::values(attribute, call.context))
            if (contains(value, wanted, p.caseSensitive)) return true;
    return false;
}

bool typeAheadKind(const obj__TypeAheadParams& p, const std::string& kind) {
    const std::pair<const char*, bool> flags[] = {
        {"product", p.product},         {"asset", p.asset},         {"classification", p.classification},
        {"entity", p.entity},           {"publishing", p.publishing}, {"attrGroup", p.attrGroup},
        {"attribute", p.attribute},     {"reference", p.reference}, {"tableType", p.tableType},
        {"commercial", p.commercial}};
    bool any = false;
    for (const auto& [name, set] : flags) {
        if (set && kind == name) return true;
        any = any || set;
    }
    return !any;  // no flag: every kind
}

}  // namespace

int _obj__getObjectList(struct soap* soap, obj__UserDetail* userDetail, obj__ObjectDetailRetrieverArray* retrievers,
                        obj__AssetDetailArray* assets, _obj__getObjectListResponse& response) {
    if (!vorntest::checkUser(soap, userDetail)) return soap->error;
    ServiceData data;
    if (!data.load(soap)) return missingData(soap);
    RetrievalCall call{soap, data, "", "", {}, ""};
    rememberAssets(call, assets);
    response._result = soap_new_obj__ObjectDetailArray(soap);
    ScopeCheck scope;
    if (retrievers)
        for (const obj__ObjectDetailRetriever* retriever : retrievers->value)
            response._result->value.push_back(retrieve(call, scope, retriever));
    return SOAP_OK;
}

int _obj__getPathsToObject(struct soap* soap, obj__UserDetail* userDetail, obj__ObjectDetailRetriever* retriever,
                           _obj__getPathsToObjectResponse& response) {
    if (!vorntest::checkUser(soap, userDetail)) return soap->error;
    ServiceData data;
    if (!data.load(soap)) return missingData(soap);
    response._result = soap_new_obj__ObjectPathArray(soap);
    if (!retriever || !retriever->objectID) return SOAP_OK;
    RetrievalCall call{soap, data, retriever->contextID, retriever->workspaceID, {}, ""};
    const std::string under = retriever->pathsUnder ? retriever->pathsUnder->objectID : "";
    for (const std::vector<pugi::xml_node>& path : data.catalogue.paths(data.catalogue.object(*retriever->objectID))) {
        auto from = path.begin();
        if (!under.empty()) {
            from = std::find_if(path.begin(), path.end(), [&](pugi::xml_node step) { return id(step) == under; });
            if (from == path.end()) continue;
        }
        obj__ObjectPath* p = soap_new_obj__ObjectPath(soap);
        p->status = text(soap, "OK");
        for (auto step = from; step != path.end(); ++step) p->objects.push_back(briefDetail(call, *step));
        response._result->value.push_back(p);
    }
    return SOAP_OK;
}

int _obj__search(struct soap* soap, obj__UserDetail* userDetail, obj__SearchParameters* parameters,
                 _obj__searchResponse& response) {
    if (!vorntest::checkUser(soap, userDetail)) return soap->error;
    ServiceData data;
    if (!data.load(soap)) return missingData(soap);
    response._result = soap_new_obj__SearchResult(soap);
    if (!parameters) {
        response._result->status = text(soap, "No search parameters");
        return SOAP_OK;
    }
    RetrievalCall call{soap, data, parameters->contextID ? *parameters->contextID : "",
              parameters->workspaceID ? *parameters->workspaceID : "", {}, ""};
    response._result->status = text(soap, checkScope(call));
    if (*response._result->status != "OK") return SOAP_OK;
    int skipped = 0;
    for (pugi::xml_node object : data.catalogue.objects()) {
        const int searchType = data.objectType(type(object)).attribute("searchType").as_int(-1);
        // The request reader has refused a search without any type.
        if (std::find(parameters->searchTypes.begin(), parameters->searchTypes.end(), searchType) ==
            parameters->searchTypes.end())
            continue;
        if (!below(data.catalogue, object, parameters->searchUnder ? parameters->searchUnder->objectID : "") ||
            !searchMatches(call, object, *parameters))
            continue;
        if (skipped++ < parameters->firstResult) continue;
        if (parameters->resultCount > 0 && static_cast<int>(response._result->objects.size()) >= parameters->resultCount)
            break;
        response._result->objects.push_back(briefDetail(call, object));
    }
    return SOAP_OK;
}

// One mount rule from the attributes of the node: option, position, gaps, column handling, split
// sizes, the template to mount, event-handler scripts and object rules.
obj__MountInfo* mountInfo(const RetrievalCall& call, pugi::xml_node node, pugi::xml_node object) {
    struct soap* soap = call.soap;
    obj__MountInfo* info = soap_new_obj__MountInfo(soap);
    info->mountOption = node.attribute("mountOption").as_int();
    info->mountPosition = node.attribute("mountPosition").as_int();
    info->mountGap = optionalReal(soap, node, "mountGap");
    info->overrideGapCalcMethod = node.attribute("overrideGapCalcMethod").as_int();
    info->overrideGap = optionalReal(soap, node, "overrideGap");
    info->objectTypeID = type(object);
    info->columnHandlingModel = optionalNumber(soap, node, "columnHandlingModel");
    info->balanceGap = optionalReal(soap, node, "balanceGap");
    info->minFirstSplitSize = optionalReal(soap, node, "minFirstSplitSize");
    info->minLastSplitSize = optionalReal(soap, node, "minLastSplitSize");
    info->objectID = text(soap, id(object));
    // "useObjectTemplate": the object's own default template, so that one rule serves objects whose
    // blocks differ.
    const char* templateID = node.attribute("useObjectTemplate").as_bool() ? object.attribute("defaultTemplate").value()
                                                                          : node.attribute("template").value();
    if (const pugi::xml_node t = call.data.catalogue.object(templateID))
        info->mountObject = assetDetail(call, t, "mountTemplate", kAssetPathForm);  // templates go by location
    for (pugi::xml_node script : node.children("scriptEventHandler")) info->scriptEventHandler.push_back(script.child_value());
    info->objectRules = mountRules(soap, node);
    return info;
}

// Whether the request meets the mount's conditions: each one given must hold. "pageParity" is
// "odd" or "even"; "column", "nthOnPage", "nthInColumn" and "nthInSection" compare exactly.
bool mountConditionsHold(pugi::xml_node mount, const obj__MountRequest& request) {
    const std::string parity = mount.attribute("pageParity").value();
    if (!parity.empty() && (parity == "odd") != (request.pageNumber % 2 != 0)) return false;
    const std::pair<const char*, int> numbers[] = {{"column", request.column},
                                                   {"nthOnPage", request.nthOnPage},
                                                   {"nthInColumn", request.nthInColumn},
                                                   {"nthInSection", request.nthInSection}};
    for (const auto& [name, value] : numbers)
        if (mount.attribute(name) && mount.attribute(name).as_int() != value) return false;
    return true;
}

// The first mount whose object or object type, section, version and conditions fit the request.
pugi::xml_node matchingMount(pugi::xml_node settings, pugi::xml_node object, const obj__MountRequest& request) {
    for (pugi::xml_node mount : settings.children("mount")) {
        if (mount.attribute("object") ? id(object) != mount.attribute("object").value()
                                      : type(object) != mount.attribute("objectType").value())
            continue;
        if (mount.attribute("section") && request.sectionID != mount.attribute("section").value()) continue;
        if (mount.attribute("version") && request.versionID != mount.attribute("version").value()) continue;
        if (mountConditionsHold(mount, request)) return mount;
    }
    return {};
}

int _obj__getMountSettings(struct soap* soap, obj__UserDetail* userDetail, obj__MountRequest* request,
                           obj__AssetDetailArray* assets, _obj__getMountSettingsResponse& response) {
    if (!vorntest::checkUser(soap, userDetail)) return soap->error;
    ServiceData data;
    if (!data.load(soap)) return missingData(soap);
    obj__MountResponse* r = soap_new_obj__MountResponse(soap);
    response._result = r;
    if (!request) {
        r->status = text(soap, "No mount request");
        return SOAP_OK;
    }
    const pugi::xml_node object = data.catalogue.object(request->objectID);
    if (!object) {
        r->status = text(soap, "Object not found: " + request->objectID);
        return SOAP_OK;
    }
    RetrievalCall call{soap, data, "", "", {}, ""};
    rememberAssets(call, assets);
    if (const pugi::xml_node section = data.settings.find_child_by_attribute("section", "id", request->sectionID.c_str())) {
        r->pubTemplateSpreadForLeftPage = optionalNumber(soap, section, "pubTemplateSpreadForLeftPage");
        r->pubTemplateSpreadForRightPage = optionalNumber(soap, section, "pubTemplateSpreadForRightPage");
        r->continuationNotesSpread = optionalNumber(soap, section, "continuationNotesSpread");
        r->continuationNotesPosition = optionalNumber(soap, section, "continuationNotesPosition");
        r->minPages = optionalNumber(soap, section, "minPages");
        r->justifyOption = optionalNumber(soap, section, "justifyOption");
        r->docStoreSectionID = optionalText(soap, section, "docStoreSectionID");
        r->sectionRules = mountRules(soap, section);
    }
    const pugi::xml_node mount = matchingMount(data.settings, object, *request);
    if (mount.attribute("status")) {
        r->status = text(soap, mount.attribute("status").value());
        return SOAP_OK;
    }
    if (mount) {
        // A mount with "info" children answers one rule per child, else one from its own attributes.
        if (mount.child("info"))
            for (pugi::xml_node info : mount.children("info")) r->value.push_back(mountInfo(call, info, object));
        else
            r->value.push_back(mountInfo(call, mount, object));
    }
    r->status = text(soap, "OK");
    return SOAP_OK;
}

int _obj__tableMount(struct soap* soap, obj__UserDetail* userDetail, obj__ObjectDetailRetriever* retriever,
                     obj__TableMounted* tableMounted, _obj__tableMountResponse& response) {
    if (!vorntest::checkUser(soap, userDetail)) return soap->error;
    ServiceData data;
    if (!data.load(soap)) return missingData(soap);
    RetrievalCall call{soap, data, retriever ? retriever->contextID : "", retriever ? retriever->workspaceID : "", {}, ""};
    const pugi::xml_node object = data.catalogue.object(retriever && retriever->objectID ? *retriever->objectID : "");
    const std::string tableID =
        retriever && retriever->selector && !retriever->selector->tableIDs.empty() ? retriever->selector->tableIDs.front() : "";
    pugi::xml_node table;
    for (pugi::xml_node candidate : tablesInContext(object, call.context))
        if (!table && tableID == candidate.attribute("id").value()) table = candidate;
    if (!object || !table || !table.attribute("mountPlugin") || !tableMounted) {
        obj__TableMountedResponse* r = soap_new_obj__TableMountedResponse(soap);
        r->action = 99;
        r->state = !object ? "Object not found" : !table ? "Table not found: " + tableID
                   : !tableMounted ? "No table mount report" : "Table " + tableID + " has no mount plug-in";
        response._result = r;
        return SOAP_OK;
    }
    response._result = tableMountStep(call, table, *tableMounted);
    return SOAP_OK;
}

int _obj__checkPlansForPublication(struct soap* soap, obj__UserDetail* userDetail, std::string publicationID,
                                   obj__PagePlanStateList* planList, _obj__checkPlansForPublicationResponse& response) {
    if (!vorntest::checkUser(soap, userDetail)) return soap->error;
    return planStateAnswer(soap, publicationID, "Publication", planList, response._result);
}

// The sample keeps one state per plan, whatever document the plan was mounted into.
int _obj__getPlanState(struct soap* soap, obj__UserDetail* userDetail, std::string documentID, std::string sectionID,
                       obj__PagePlanStateList* planList, _obj__getPlanStateResponse& response) {
    if (!vorntest::checkUser(soap, userDetail)) return soap->error;
    return planStateAnswer(soap, sectionID, "PublicationSection", planList, response._result);
}

int _obj__getNodeFilters(struct soap* soap, obj__UserDetail* userDetail, _obj__getNodeFiltersResponse& response) {
    if (!vorntest::checkUser(soap, userDetail)) return soap->error;
    ServiceData data;
    if (!data.load(soap)) return missingData(soap);
    response._result = soap_new_obj__GetNodeFiltersResponse(soap);
    response._result->status = "OK";
    for (pugi::xml_node filter : data.settings.children("nodeFilter"))
        response._result->filterIDs.push_back(filter.attribute("id").value());
    return SOAP_OK;
}

int _obj__typeAheadSearch(struct soap* soap, obj__UserDetail* userDetail, obj__TypeAheadParams* parameters,
                          _obj__typeAheadSearchResponse& response) {
    if (!vorntest::checkUser(soap, userDetail)) return soap->error;
    ServiceData data;
    if (!data.load(soap)) return missingData(soap);
    response._result = soap_new_obj__TypeAheadResponse(soap);
    if (!parameters) {
        response._result->status = "No type-ahead parameters";
        return SOAP_OK;
    }
    RetrievalCall call{soap, data, parameters->contextID, parameters->workspaceID, {}, ""};
    response._result->status = checkScope(call);
    if (response._result->status != "OK") return SOAP_OK;
    const std::vector<std::string>& types = parameters->filterObjectTypeIDs;
    const std::string under = parameters->searchUnderObjectID ? *parameters->searchUnderObjectID : "";
    for (pugi::xml_node object : data.catalogue.objects()) {
        if (parameters->resultLimit > 0 && static_cast<int>(response._result->matches.size()) >= parameters->resultLimit)
            break;
        if (!types.empty() && std::find(types.begin(), types.end(), type(object)) == types.end()) continue;
        if (!typeAheadKind(*parameters, data.objectType(type(object)).attribute("kind").value())) continue;
        const std::string name = SampleCatalogue::name(object, call.context);
        // A name holding the text, or the object's own identifier.
        if (!contains(name, parameters->searchString, false) && id(object) != parameters->searchString) continue;
        for (const std::vector<pugi::xml_node>& path : data.catalogue.paths(object)) {
            if (!under.empty() && std::none_of(path.begin(), path.end(), [&](pugi::xml_node s) { return id(s) == under; }))
                continue;
            obj__TypeAheadMatch* m = soap_new_obj__TypeAheadMatch(soap);
            for (pugi::xml_node step : path) m->path.push_back(objectRef(call, id(step)));
            m->name = name;
            m->userType = userType(object);
            response._result->matches.push_back(m);
            break;  // one match per object: its first path below the search root
        }
    }
    // Matches that are no catalogue object: found by name, outside any search root.
    for (pugi::xml_node entry : data.settings.children("typeAhead")) {
        if (parameters->resultLimit > 0 && static_cast<int>(response._result->matches.size()) >= parameters->resultLimit)
            break;
        const std::string entryType = entry.attribute("type").value();
        if (!under.empty() || (!types.empty() && std::find(types.begin(), types.end(), entryType) == types.end()) ||
            !typeAheadKind(*parameters, entry.attribute("kind").value()) ||
            !contains(entry.attribute("name").value(), parameters->searchString, false))
            continue;
        obj__TypeAheadMatch* m = soap_new_obj__TypeAheadMatch(soap);
        obj__ObjectRef* r = soap_new_obj__ObjectRef(soap);
        r->objectID = entry.attribute("id").value();
        r->objectTypeID = entryType;
        m->path.push_back(r);
        m->name = entry.attribute("name").value();
        m->userType = entryType;
        response._result->matches.push_back(m);
    }
    return SOAP_OK;
}
