// Object retrieval service: object details with their attribute values, assets, tables and page
// plans, object paths, search and type-ahead, mount settings, table mounting, page plan states and
// node filters.
//
// Elements are declared in wire order, then the attributes in wire order. A required nillable
// item ("T* x nullptr 1") is written as xsi:nil when absent. Object details, selectors and plan
// variants contain themselves: their pointer writers mark an object while it is being written, so
// an object that is met again inside itself is left out and a cyclic structure writes finitely.
//
// Request items are read by their element names. The response's result has a leading underscore:
// it is read from the response's first child whatever its name, and written without the underscore.

//gsoap obj schema namespace: urn:ObjectRetrievalWS
//gsoap obj schema form: unqualified
//gsoap obj service name: ObjectRetrievalWS
//gsoap obj service style: document
//gsoap obj service encoding: literal
//gsoap obj service location: http://serverip:80/IntegrationAPI/ObjectRetrievalWS

class obj__UserDetail {
public:
    std::string* password 0;
    std::string* userName 0;
    struct soap* soap;
};

// ---- object references, assets and selectors

class obj__ObjectRef {
public:
    std::string objectID 1;
    @std::string objectTypeID 1;
    struct soap* soap;
};

class obj__AssetDetail {
public:
    std::string name 1;
    std::string referenceType 1;
    std::string refObjectID 1;
    std::string* relativePath 0;
    std::vector<xsd__base64Binary> content 0;
    @std::string refObjectTypeID 1;
    @std::string refObjectVersion 1;
    @std::string editDate 1;
    @double width 1;
    @double height 1;
    @bool* needsDownload 0;
    @int* size 0;
    @std::string* sizeString 0;
    @std::string* transformation 0;
    struct soap* soap;
};

class obj__AssetDetailArray {
public:
    std::vector<obj__AssetDetail*> value 0;
    struct soap* soap;
};

// One reference that a table cell carries. The composite attribute items stand object first,
// unlike in selectors and attribute values.
class obj__Reference {
public:
    std::string* objectID 0;
    std::string* attribID 0;
    std::vector<obj__AssetDetail*> assetReferences 0;
    std::string* transformation 0;
    std::string* targetObjectID 0;
    std::string* referenceID 0;
    std::string* compositeAttributeObjectID 0;
    std::string* compositeAttributeTypeID 0;
    @int* refType 0;
    @std::string objectTypeID 1;
    @int endPos 1;
    @int startPos 1;
    @int* priceN 0;
    @int* termItem 0;
    @int* valueMode 0;
    @std::string* targetObjectTypeID 0;
    struct soap* soap;
};

class obj__AssetSelector {
public:
    std::string referenceType 1;
    std::string* refObjectID 0;
    @std::string* refObjectTypeID 0;
    @std::string* refObjectVersion 0;
    struct soap* soap;
};

class obj__AttribSelector {
public:
    std::string attribID 1;
    std::vector<int> priceNumber 0;
    std::string* transformation 0;
    std::string* refTypeID 0;
    std::string* referenceID 0;
    std::string* refTargetObjectID 0;
    std::string* compositeAttributeTypeID 0;
    std::string* compositeAttributeObjectID 0;
    @int* termItem 0;
    @int* valueMode 0;
    @std::string* refTargetObjectTypeID 0;
    struct soap* soap;
};

class obj__AttributeGroupSelector {
public:
    std::string attributeGroupID 1;
    std::vector<obj__AttribSelector*> attribSelectors 0;
    struct soap* soap;
};

// What to deliver of an object; "objectSelector" selects for the objects nested in it.
class obj__ObjectSelector {
public:
    std::vector<obj__AssetSelector*> assetRefTypes 0;
    std::vector<obj__AttribSelector*> attribSelectors 0;
    std::vector<obj__ObjectSelector*> objectSelector 0;
    std::vector<std::string> tableIDs 0;
    std::string* refTypeID 0;
    std::vector<obj__AttributeGroupSelector*> attributeGroups 0;
    std::string* nodeFilterID 0;
    @int assetForm 1;
    @bool getAllAttr 1;
    @bool getAllAsset 1;
    @int tableForm 1;
    @bool getDefaultTemplate 1;
    @bool getPriceTemplate 1;
    @int* versionListRequest 0;
    struct soap* soap;
};

class obj__ObjectDetailRetriever {
public:
    std::string contextID 1;
    std::string* objectID 0;
    obj__ObjectSelector* selector 0;
    std::string workspaceID 1;
    std::string* versionObjectID 0;
    std::string* planID 0;
    std::string displayContextID 1;
    obj__ObjectRef* pathsUnder 0;
    @std::string format 1;
    @std::string* objectTypeID 0;
    struct soap* soap;
};

class obj__ObjectDetailRetrieverArray {
public:
    std::vector<obj__ObjectDetailRetriever*> value 0;
    struct soap* soap;
};

// ---- tables and table mounting

class obj__TableDimension {
public:
    @double size 1;
    @int unit 1;
    @bool* noGrow 0;
    struct soap* soap;
};

class obj__TableColumn {
public:
    obj__TableDimension* width 0;
    std::string* columnTypeID 0;
    struct soap* soap;
};

// The spans are left out when they are 1 and read as 1 when missing.
class obj__TableCell {
public:
    std::string content 1;
    std::string* textStyle 0;
    std::string* backgroupColor 0;
    std::string* ruleAbove 0;
    std::string* ruleBelow 0;
    std::string* ruleLeft 0;
    std::string* ruleRight 0;
    std::vector<obj__Reference*> references 0;
    std::string* processingFlags 0;
    @int rowSpan 0 = 1;
    @int colSpan 0 = 1;
    @int vjust 1;
    @int rotation 1;
    @int storyDirection 1;
    @int imageScale 1;
    struct soap* soap;
};

class obj__TableRow {
public:
    obj__TableDimension* height 0;
    std::vector<obj__TableCell*> cells 0;
    std::string* rowTypeID 0;
    @bool keepWithNext 1;
    @int* type 0;
    struct soap* soap;
};

class obj__ComplexTable {
public:
    std::string tableType 1;
    obj__TableDimension* width 0;
    obj__TableDimension* height 0;
    std::vector<obj__TableColumn*> columns 0;
    std::vector<obj__TableRow*> rows 0;
    std::string* mountPlugin 0;
    std::string* mountPluginData 0;
    int strokeDrawingOrder 1;
    bool includeRulesInWidth 1;
    struct soap* soap;
};

// The client's report to the server's table mount plug-in on how a table part was mounted.
class obj__TableMounted {
public:
    std::vector<double> colWidths 0;
    std::vector<double> rowHeights 0;
    std::string state 1;
    @double frameWidth 1;
    @double frameHeight 1;
    @double pageColumnHeight 1;
    @bool mountedOnLeftPage 1;
    @bool nextMountIsLeftPage 1;
    struct soap* soap;
};

class obj__TableMountedResponse {
public:
    std::string state 1;
    obj__ComplexTable* table 0;
    @int action 1;
    struct soap* soap;
};

// ---- mount settings and the cells of planned pages

class obj__MountRequest {
public:
    std::string versionID 1;
    std::string objectID 1;
    std::string sectionID 1;
    @std::string objectTypeID 1;
    @int pageNumber 1;
    @int nthOnPage 1;
    @int column 1;
    @int nthInColumn 1;
    @int nthInSection 1;
    @std::string* processInternalID 0;
    @std::string* previousRequestErrorMessages 0;
    struct soap* soap;
};

class obj__MountRule {
public:
    std::string ruleName 1;
    std::string ruleAction 1;
    struct soap* soap;
};

class obj__MountInfo {
public:
    std::string* objectID 0;
    obj__AssetDetail* mountObject 0;
    std::vector<std::string> scriptEventHandler 0;
    std::vector<obj__MountRule*> objectRules 0;
    @int mountOption 1;
    @int mountPosition 1;
    @double* mountGap 0;
    @int overrideGapCalcMethod 1;
    @double* overrideGap 0;
    @std::string objectTypeID 1;
    @int* columnHandlingModel 0;
    @double* balanceGap 0;
    @double* minFirstSplitSize 0;
    @double* minLastSplitSize 0;
    struct soap* soap;
};

class obj__MountResponse {
public:
    std::string* status 0;
    std::vector<obj__MountInfo*> value 0;
    std::vector<obj__MountRule*> sectionRules 0;
    @int* pubTemplateSpreadForLeftPage 0;
    @int* pubTemplateSpreadForRightPage 0;
    @int* continuationNotesSpread 0;
    @int* continuationNotesPosition 0;
    @int* minPages 0;
    @int* justifyOption 0;
    @std::string* docStoreSectionID 0;
    struct soap* soap;
};

class obj__CellMount {
public:
    obj__ObjectRef* objectID nullptr 1;
    std::string* placeObjectID 0;
    std::vector<std::string> filterVersionObjectIDList 0;
    obj__ObjectRef* priceTemplate 0;
    @std::string* placeVersion 0;
    @bool isTemplate 1;
    struct soap* soap;
};

// An object of a cell's node and the server document its content is picked up from, at which
// revision, and whether that pickup was done.
class obj__CellNode {
public:
    @std::string nodeID 1;
    @std::string nodeType 1;
    @std::string* pickupDocumentID 0;
    @std::string* pickupType 0;
    @std::string* pickupRevision 0;
    @bool* pickupDone 0;
    struct soap* soap;
};

// A cell of a planned page: left, top, right and bottom edges, the objects mounted in it and the
// pickups of its nodes.
class obj__PageCell {
public:
    std::string* text 0;
    std::vector<obj__CellMount*> mounts 0;
    std::vector<obj__CellNode*> nodes 0;
    @double l 1;
    @double t 1;
    @double r 1;
    @double b 1;
    @std::string* offer 0;
    @int mode 1;
    @bool* noteStatus 0;
    @std::string* cellId 0;
    @bool* cellPickup 0;
    struct soap* soap;
};

// ---- page plans, plan states and node filters

// A variant of a page plan; "priceVariants" nests further variants.
class obj__PlanVariant {
public:
    std::string name 1;
    std::string versionObjectID 1;
    std::string contextID 1;
    std::vector<std::string> mountLayers 0;
    std::vector<obj__PlanVariant*> priceVariants 0;
    std::string info 1;
    @bool* isDefault 0;
    struct soap* soap;
};

class obj__PagePlan {
public:
    std::string status 1;
    std::vector<std::string> versionObjectIDList 0;
    std::vector<obj__PageCell*> cells 0;
    std::string* publicationTemplateObjectID 0;
    std::string* actualPageObjectID 0;
    std::string* pageTemplateObjectID 0;
    std::string* pickupPageID 0;
    std::string* pubPageID 0;
    std::string* pubPageVersionID 0;
    std::string* pubSectionObjectID 0;
    std::vector<obj__PlanVariant*> planVariants 0;
    @double width 1;
    @double height 1;
    @int documentPageCount 1;
    @int pubTemplateSpreadIndexForLeftPage 1;
    @int pubTemplateSpreadIndexForRightPage 1;
    @bool* useMarkets 0;
    struct soap* soap;
};

// A section's object list, its "objects" elements: thousands of them, fetched again by every
// pagination run. A std::vector<obj__ObjectRef*> whose reader (vornObjectRefList.cpp) takes
// elements of the plain shape the binding writes straight from the input; it reads any list as
// the vector's own reader does.
#include "vornObjectRefList.h"
extern typedef std::vector<obj__ObjectRef*> vornObjectRefList;

// The objects of an automatic pagination.
class obj__AutoPage {
public:
    vornObjectRefList objects 0;
    struct soap* soap;
};

class obj__PagePlanState {
public:
    int pageNumber 1;
    std::string* planID 0;
    std::string* planPath 0;
    @int* state 0;
    struct soap* soap;
};

class obj__PagePlanStateList {
public:
    std::vector<obj__PagePlanState*> elements 1;
    struct soap* soap;
};

class obj__GetPlanStateResponse {
public:
    std::string status 1;
    std::vector<obj__PagePlanState*> elements 1;
    struct soap* soap;
};

class obj__GetNodeFiltersResponse {
public:
    std::string status 1;
    std::vector<std::string> filterIDs 0;
    struct soap* soap;
};

// ---- object details, attribute values and paths

class obj__TermValue {
public:
    std::string value 1;
    obj__AssetDetail* asset 0;
    @int number 1;
    struct soap* soap;
};

class obj__AttributeValue {
public:
    std::string attribID 1;
    std::vector<std::string> attribValue 0;
    std::vector<obj__TermValue*> termValues 0;
    std::vector<obj__AssetDetail*> assetReferences 0;
    std::string* transformation 0;
    std::string* refTypeID 0;
    std::string* paraStyleName 0;
    std::string* referenceID 0;
    std::string* refTargetObjectID 0;
    std::string* compositeAttributeTypeID 0;
    std::string* compositeAttributeObjectID 0;
    @int* termItem 0;
    @int* valueMode 0;
    @std::string* refTargetObjectTypeID 0;
    struct soap* soap;
};

class obj__AttributeGroupValues {
public:
    std::string attributeID 1;
    std::vector<obj__AttributeValue*> attributes 0;
    struct soap* soap;
};

// One object as the server describes it; "objectDetail" nests further details, "refObjects"
// holds those of the objects it refers to.
class obj__ObjectDetail {
public:
    std::string status 1;
    std::vector<obj__AssetDetail*> assets 0;
    std::vector<obj__AttributeValue*> attributes 0;
    std::vector<obj__ObjectDetail*> objectDetail 0;
    std::vector<obj__AttributeGroupValues*> attributeGroupValues 0;
    std::string* contextID 0;
    std::string* documentPrefix 0;
    std::string* name 0;
    std::string* nameParaStyleName 0;
    std::string* objectID 0;
    std::string* baseObjectID 0;
    std::vector<obj__ComplexTable*> tables 0;
    std::string* workspaceID 0;
    obj__AssetDetail* defaultTemplate nullptr 1;
    std::string* userTypeID 0;
    obj__PagePlan* pagePlan 0;
    std::vector<obj__ObjectDetail*> refObjects 0;
    std::string* refTypeID 0;
    obj__AutoPage* autoPage 0;
    std::string* versionObjectID 0;
    std::string* nodeFilter 0;
    @std::string* objectType 0;
    @std::string* baseObjectType 0;
    @bool* isMarketPublication 0;
    @bool* isModule 0;
    struct soap* soap;
};

class obj__ObjectDetailArray {
public:
    std::vector<obj__ObjectDetail*> value 0;
    struct soap* soap;
};

class obj__ObjectPath {
public:
    std::string* status 0;
    std::vector<obj__ObjectDetail*> objects 0;
    struct soap* soap;
};

class obj__ObjectPathArray {
public:
    std::vector<obj__ObjectPath*> value 0;
    struct soap* soap;
};

// ---- search and type-ahead

class obj__SearchParameters {
public:
    std::string* contextID 0;
    std::string* searchString 0;
    std::string* workspaceID 0;
    obj__ObjectRef* searchUnder 0;
    std::vector<int> searchTypes 1;
    @bool caseSensitive 1;
    @int firstResult 1;
    @int resultCount 1;
    @bool searchFreeText 1;
    struct soap* soap;
};

class obj__SearchResult {
public:
    std::string* status 0;
    std::vector<obj__ObjectDetail*> objects 0;
    struct soap* soap;
};

// The ten flags from "product" to "commercial" name the kinds of server objects to match.
class obj__TypeAheadParams {
public:
    std::string* searchUnderObjectID 0;
    std::vector<std::string> filterObjectTypeIDs 0;
    @std::string* searchUnderObjectTypeID 0;
    @std::string contextID 1;
    @std::string workspaceID 1;
    @std::string searchString 1;
    @int resultLimit 1;
    @bool product 1;
    @bool asset 1;
    @bool classification 1;
    @bool entity 1;
    @bool publishing 1;
    @bool attrGroup 1;
    @bool attribute 1;
    @bool reference 1;
    @bool tableType 1;
    @bool commercial 1;
    struct soap* soap;
};

class obj__TypeAheadMatch {
public:
    std::vector<obj__ObjectRef*> path 1;
    std::string name 1;
    std::string userType 1;
    struct soap* soap;
};

class obj__TypeAheadResponse {
public:
    std::string status 1;
    std::vector<obj__TypeAheadMatch*> matches 0;
    struct soap* soap;
};

// ---- operations, in the order in which the service declares them

struct _obj__getObjectListResponse {
    obj__ObjectDetailArray* _result 0;
};
int _obj__getObjectList(obj__UserDetail* UserDetail_USCORE1 0,
                        obj__ObjectDetailRetrieverArray* arrayOfObjectDetailRetriever_USCORE2 0,
                        obj__AssetDetailArray* arrayOfAssetDetail_USCORE3 0,
                        struct _obj__getObjectListResponse& response);

struct _obj__getPathsToObjectResponse {
    obj__ObjectPathArray* _result 0;
};
int _obj__getPathsToObject(obj__UserDetail* UserDetail_USCORE1 0,
                           obj__ObjectDetailRetriever* ObjectDetailRetriever_USCORE2 0,
                           struct _obj__getPathsToObjectResponse& response);

struct _obj__searchResponse {
    obj__SearchResult* _result 0;
};
int _obj__search(obj__UserDetail* UserDetail_USCORE1 0, obj__SearchParameters* SearchParameters_USCORE2 0,
                 struct _obj__searchResponse& response);

struct _obj__getMountSettingsResponse {
    obj__MountResponse* _result 0;
};
int _obj__getMountSettings(obj__UserDetail* userDetail 0, obj__MountRequest* mountRequest 0,
                           obj__AssetDetailArray* arrayOfAssetDetail 0,
                           struct _obj__getMountSettingsResponse& response);

// "objectDetail" is the object-detail request of the table's object.
struct _obj__tableMountResponse {
    obj__TableMountedResponse* _result 0;
};
int _obj__tableMount(obj__UserDetail* userDetail 0, obj__ObjectDetailRetriever* objectDetail 0,
                     obj__TableMounted* tableMounted 0, struct _obj__tableMountResponse& response);

struct _obj__checkPlansForPublicationResponse {
    obj__GetPlanStateResponse* _result 0;
};
int _obj__checkPlansForPublication(obj__UserDetail* userDetail 0, std::string publicationID,
                                   obj__PagePlanStateList* planList 0,
                                   struct _obj__checkPlansForPublicationResponse& response);

struct _obj__getPlanStateResponse {
    obj__GetPlanStateResponse* _result 0;
};
int _obj__getPlanState(obj__UserDetail* userDetail 0, std::string documentID, std::string sectionID,
                       obj__PagePlanStateList* planList 0, struct _obj__getPlanStateResponse& response);

struct _obj__getNodeFiltersResponse {
    obj__GetNodeFiltersResponse* _result 0;
};
int _obj__getNodeFilters(obj__UserDetail* userDetail 0, struct _obj__getNodeFiltersResponse& response);

struct _obj__typeAheadSearchResponse {
    obj__TypeAheadResponse* _result 0;
};
int _obj__typeAheadSearch(obj__UserDetail* userDetail_USCORE1 0, obj__TypeAheadParams* typeAheadParams_USCORE2 0,
                          struct _obj__typeAheadSearchResponse& response);
