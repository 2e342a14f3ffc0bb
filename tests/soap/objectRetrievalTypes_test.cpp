// The message types of the object retrieval service written and read on their own: default and
// fully set forms, nillable items, spans, base64 content, attribute order, cycles cut when
// writing, nil list entries, strict reading and the nesting limit.

#include "objectRetrievalSamples.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

// One gSOAP context wrapped for the tests, with write() turning an object into bare XML text and
// read() doing the reverse. Both work on the same struct, so settings made through get() and the
// attribute order it remembers carry over from one call to the next. gSOAP allocates the nested
// objects that a read creates on the context, so a Context should stay alive for as long as an
// object it filled is used.
class Context {
public:
    // SOAP_C_UTFSTRING makes gSOAP treat std::string content as UTF-8. The argument adds further
    // flags, such as SOAP_XML_STRICT; with the default of 0, missing items are tolerated when
    // reading.
    explicit Context(soap_mode inputMode = 0) : owned_(SOAP_C_UTFSTRING | inputMode) {}
    struct soap* get() { return soap_; }

    // The element that object writes on its own, without the XML declaration.
    template <class T>
    std::string write(const T& object) {
        // The stream is local to this call, so the context's pointer to it is set back to null
        // before returning. Otherwise the next use of the context could write to a destroyed
        // stream.
        std::ostringstream out;
        soap_->os = &out;
        // The order is the one gSOAP needs: begin_send resets the sending state, soap_serialize
        // walks the pointers, soap_put emits the element and end_send flushes it. EXPECT is used
        // because the ASSERT macros contain a plain return, which does not compile in a function
        // that returns a string.
        EXPECT_EQ(soap_begin_send(soap_), SOAP_OK);
        object.soap_serialize(soap_);
        // A null tag makes the object use its own element name, such as obj:TableCell, and the
        // empty type string keeps an xsi:type attribute out of the output.
        EXPECT_EQ(object.soap_put(soap_, nullptr, ""), SOAP_OK);
        EXPECT_EQ(soap_end_send(soap_), SOAP_OK);
        soap_->os = nullptr;
        std::string xml = out.str();
        // The 3 is the length of the searched text, so the declaration goes together with its line
        // break. Output without a declaration is left as it is.
        if (const auto declaration = xml.find("?>\n"); declaration != std::string::npos) xml.erase(0, declaration + 3);
        // The namespace declarations that a message carries on its envelope.
        const auto rootEnd = xml.find('>');
        // Only declarations that start before the end of the root's opening tag are removed. When
        // none is left, find returns npos, which is not below rootEnd, and the loop ends.
        for (auto at = xml.find(" xmlns:"); at < rootEnd; at = xml.find(" xmlns:")) {
            // The inner find gives the opening quote and the outer one the closing quote; end is
            // the position after it. For a declaration of the form xmlns:a="u" with its leading
            // space at 0, the quotes are at 9 and 11, so 12 characters go. As the leading space
            // goes too, the next attribute keeps exactly its own space.
            const auto end = xml.find('"', xml.find('"', at) + 1) + 1;
            xml.erase(at, end - at);
        }
        return xml;
    }

    // Reads element (an "obj:" element, whose namespaces are declared here) into object; returns the
    // error code.
    template <class T>
    int read(T& object, const std::string& element) {
        std::string xml = element;
        // The insertion point is the first space, slash or closing bracket, which is where the
        // element name ends, so elements with attributes, without them and self-closing ones all
        // work. This also lets the output of write(), which has lost its declarations, be read
        // again. An element without any of these characters would make insert throw
        // std::out_of_range.
        xml.insert(xml.find_first_of(" />"), " xmlns:obj=\"urn:ObjectRetrievalWS\" "
                                             "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"");
        std::istringstream in(xml);
        soap_->is = &in;
        // Resets the object first, so one that was filled by an earlier read keeps nothing from
        // it, and items missing from the XML end up with their defaults.
        object.soap_default(soap_);
        int code = soap_begin_recv(soap_);
        // soap_get signals failure by returning null and leaves the reason in the context, so the
        // code is fetched from there. soap_end_recv runs only after a successful parse and can
        // still turn the result into an error. The stream pointer is cleared on either path.
        if (code == SOAP_OK && !object.soap_get(soap_, nullptr, nullptr)) code = soap_->error;
        if (code == SOAP_OK) code = soap_end_recv(soap_);
        soap_->is = nullptr;
        return code;
    }

private:
    SoapContext owned_;
    // Initialised from owned_, so it has to stay declared after it: members are initialised in
    // declaration order, not in the order of any initialiser list.
    struct soap* soap_ = owned_.get();
};

// Wraps the writing of a fresh T in a std::function, so that types with no common base can stand
// side by side in one table. The object is created when the function is called, not when the table
// is built.
template <class T>
std::function<std::string(Context&)> writer() {
    return [](Context& c) { return c.write(T()); };
}

}  // namespace

// Pins down what each type writes when nothing was set. Optional attributes, elements and lists
// vanish, while required ones appear with their default: 0, false or an empty string. A required
// but nillable item whose pointer is null, such as defaultTemplate, is written with
// xsi:nil="true". An object without content has separate start and end tags, whereas an empty
// string item is self-closing.
TEST(objectRetrievalTypes, DefaultFormsWriteRequiredItemsOnly) {
    const std::pair<std::function<std::string(Context&)>, std::string> cases[] = {
        {writer<obj__ObjectDetail>(), "<obj:ObjectDetail><status/><defaultTemplate xsi:nil=\"true\"/></obj:ObjectDetail>"},
        {writer<obj__AttributeValue>(), "<obj:AttributeValue><attribID/></obj:AttributeValue>"},
        {writer<obj__AttributeGroupValues>(), "<obj:AttributeGroupValues><attributeID/></obj:AttributeGroupValues>"},
        {writer<obj__TermValue>(), "<obj:TermValue number=\"0\"><value/></obj:TermValue>"},
        {writer<obj__ObjectPath>(), "<obj:ObjectPath></obj:ObjectPath>"},
        {writer<obj__AssetDetail>(), "<obj:AssetDetail refObjectTypeID=\"\" refObjectVersion=\"\" editDate=\"\" width=\"0\" "
                                     "height=\"0\"><name/><referenceType/><refObjectID/></obj:AssetDetail>"},
        {writer<obj__ObjectSelector>(), "<obj:ObjectSelector assetForm=\"0\" getAllAttr=\"false\" getAllAsset=\"false\" "
                                        "tableForm=\"0\" getDefaultTemplate=\"false\" getPriceTemplate=\"false\">"
                                        "</obj:ObjectSelector>"},
        {writer<obj__ObjectDetailRetriever>(), "<obj:ObjectDetailRetriever format=\"\"><contextID/><workspaceID/>"
                                               "<displayContextID/></obj:ObjectDetailRetriever>"},
        {writer<obj__Reference>(), "<obj:Reference objectTypeID=\"\" endPos=\"0\" startPos=\"0\"></obj:Reference>"},
        {writer<obj__ObjectRef>(), "<obj:ObjectRef objectTypeID=\"\"><objectID/></obj:ObjectRef>"},
        {writer<obj__MountRequest>(), "<obj:MountRequest objectTypeID=\"\" pageNumber=\"0\" nthOnPage=\"0\" column=\"0\" "
                                      "nthInColumn=\"0\" nthInSection=\"0\"><versionID/><objectID/><sectionID/>"
                                      "</obj:MountRequest>"},
        {writer<obj__MountInfo>(), "<obj:MountInfo mountOption=\"0\" mountPosition=\"0\" overrideGapCalcMethod=\"0\" "
                                   "objectTypeID=\"\"></obj:MountInfo>"},
        {writer<obj__MountResponse>(), "<obj:MountResponse></obj:MountResponse>"},
        {writer<obj__CellMount>(), "<obj:CellMount isTemplate=\"false\"><objectID xsi:nil=\"true\"/></obj:CellMount>"},
        {writer<obj__PageCell>(), "<obj:PageCell l=\"0\" t=\"0\" r=\"0\" b=\"0\" mode=\"0\"></obj:PageCell>"},
        {writer<obj__CellNode>(), "<obj:CellNode nodeID=\"\" nodeType=\"\"></obj:CellNode>"},
        {writer<obj__ComplexTable>(), "<obj:ComplexTable><tableType/><strokeDrawingOrder>0</strokeDrawingOrder>"
                                      "<includeRulesInWidth>false</includeRulesInWidth></obj:ComplexTable>"},
        {writer<obj__TableRow>(), "<obj:TableRow keepWithNext=\"false\"></obj:TableRow>"},
        {writer<obj__TableCell>(), "<obj:TableCell vjust=\"0\" rotation=\"0\" storyDirection=\"0\" imageScale=\"0\">"
                                   "<content/></obj:TableCell>"},
        {writer<obj__TableDimension>(), "<obj:TableDimension size=\"0\" unit=\"0\"></obj:TableDimension>"},
        {writer<obj__TableMounted>(), "<obj:TableMounted frameWidth=\"0\" frameHeight=\"0\" pageColumnHeight=\"0\" "
                                      "mountedOnLeftPage=\"false\" nextMountIsLeftPage=\"false\"><state/>"
                                      "</obj:TableMounted>"},
        {writer<obj__TableMountedResponse>(), "<obj:TableMountedResponse action=\"0\"><state/></obj:TableMountedResponse>"},
        {writer<obj__PagePlan>(), "<obj:PagePlan width=\"0\" height=\"0\" documentPageCount=\"0\" "
                                  "pubTemplateSpreadIndexForLeftPage=\"0\" pubTemplateSpreadIndexForRightPage=\"0\">"
                                  "<status/></obj:PagePlan>"},
        {writer<obj__PlanVariant>(), "<obj:PlanVariant><name/><versionObjectID/><contextID/><info/></obj:PlanVariant>"},
        {writer<obj__PagePlanState>(), "<obj:PagePlanState><pageNumber>0</pageNumber></obj:PagePlanState>"},
        {writer<obj__PagePlanStateList>(), "<obj:PagePlanStateList></obj:PagePlanStateList>"},
        {writer<obj__GetPlanStateResponse>(), "<obj:GetPlanStateResponse><status/></obj:GetPlanStateResponse>"},
        {writer<obj__GetNodeFiltersResponse>(), "<obj:GetNodeFiltersResponse><status/></obj:GetNodeFiltersResponse>"},
        {writer<obj__SearchParameters>(), "<obj:SearchParameters caseSensitive=\"false\" firstResult=\"0\" resultCount=\"0\" "
                                          "searchFreeText=\"false\"></obj:SearchParameters>"},
        {writer<obj__SearchResult>(), "<obj:SearchResult></obj:SearchResult>"},
        {writer<obj__TypeAheadParams>(), "<obj:TypeAheadParams contextID=\"\" workspaceID=\"\" searchString=\"\" "
                                         "resultLimit=\"0\" product=\"false\" asset=\"false\" classification=\"false\" "
                                         "entity=\"false\" publishing=\"false\" attrGroup=\"false\" attribute=\"false\" "
                                         "reference=\"false\" tableType=\"false\" commercial=\"false\">"
                                         "</obj:TypeAheadParams>"},
        {writer<obj__TypeAheadMatch>(), "<obj:TypeAheadMatch><name/><userType/></obj:TypeAheadMatch>"},
        {writer<obj__TypeAheadResponse>(), "<obj:TypeAheadResponse><status/></obj:TypeAheadResponse>"},
    };
    for (const auto& [write, expected] : cases) {
        // A new context for each case, so that attribute names met in one type cannot change the
        // attribute order of the next.
        Context c;
        EXPECT_EQ(write(c), expected);
    }
}

// An object detail with every item set, nested types included, in wire order.
TEST(objectRetrievalTypes, FullObjectDetailWritesInWireOrderAndReadsBack) {
    // Supplies the optional values and the context on which the nested objects are created. Those
    // objects belong to that context and are not deleted one by one, so s has to outlive the
    // writing of d.
    ObjectRetrievalSamples s;
    obj__ObjectDetail d;
    d.objectType = s.text("Product");
    d.baseObjectType = s.text("Product");
    // Optional flags are pointers, so false is not the same as absent: this one is written as
    // isMarketPublication="false", while a null pointer would leave the attribute out.
    d.isMarketPublication = s.flag(false);
    d.isModule = s.flag(true);
    d.status = "OK";
    obj__AssetDetail* image = soap_new_obj__AssetDetail(s.soap());
    image->refObjectTypeID = "Asset";
    image->name = "a.png";
    // The bytes 0x89 0x50 become iVA= in base64: their 16 bits split into the groups 34, 21 and 0,
    // which are i, V and A, plus one padding sign. The second entry has no bytes and still gets an
    // element of its own, so the list keeps its length.
    image->content = {s.bytes({0x89, 'P'}), s.bytes({})};
    d.assets = {image};
    obj__AttributeValue* features = soap_new_obj__AttributeValue(s.soap());
    features->termItem = s.number(2);
    features->valueMode = s.number(-1);
    features->refTargetObjectTypeID = s.text("tt");
    features->attribID = "features";
    // The empty second string is a real entry. It is written as a self-closing attribValue and has
    // to come back as the second of two values.
    features->attribValue = {"DIN 933", ""};
    obj__TermValue* term = soap_new_obj__TermValue(s.soap());
    term->number = 1;
    term->value = "0.35";
    term->asset = soap_new_obj__AssetDetail(s.soap());
    features->termValues = {term};
    features->transformation = s.text("tr");
    features->refTypeID = s.text("rt");
    features->paraStyleName = s.text("Body");
    features->referenceID = s.text("ref");
    features->refTargetObjectID = s.text("T-1");
    features->compositeAttributeTypeID = s.text("ct");
    features->compositeAttributeObjectID = s.text("co");
    d.attributes = {features};
    // Left with a null defaultTemplate, so the nested element shows the nil form, while the outer
    // object, whose template is set below, shows the full one.
    obj__ObjectDetail* child = soap_new_obj__ObjectDetail(s.soap());
    child->status = "child";
    d.objectDetail = {child};
    obj__AttributeGroupValues* group = soap_new_obj__AttributeGroupValues(s.soap());
    group->attributeID = "G-tech";
    d.attributeGroupValues = {group};
    d.contextID = s.text("ctx-de");
    d.documentPrefix = s.text("TC24");
    // Contains the characters that need escaping; the expected text has them as entities, and
    // reading has to restore the original.
    d.name = s.text("Bolt & <nut>");
    d.nameParaStyleName = s.text("ProductName");
    d.objectID = s.text("P-100");
    d.baseObjectID = s.text("P-1");
    d.tables = {soap_new_obj__ComplexTable(s.soap())};
    d.workspaceID = s.text("ws-main");
    d.defaultTemplate = soap_new_obj__AssetDetail(s.soap());
    d.defaultTemplate->referenceType = "defaultTemplate";
    d.userTypeID = s.text("Product");
    d.pagePlan = soap_new_obj__PagePlan(s.soap());
    d.pagePlan->useMarkets = s.flag(true);
    d.pagePlan->width = 595.5;
    obj__ObjectDetail* referenced = soap_new_obj__ObjectDetail(s.soap());
    referenced->status = "ref";
    referenced->refTypeID = s.text("accessory");
    d.refObjects = {referenced};
    d.refTypeID = s.text("alternative");
    d.autoPage = soap_new_obj__AutoPage(s.soap());
    d.autoPage->objects = {s.ref("Product", "P-200")};
    d.versionObjectID = s.text("V-1");
    d.nodeFilter = s.text("nf-1");

    // The order is fixed by the types: optional values of the root such as objectType are
    // attributes, the rest are child elements. Only the root carries the obj: prefix, as nested
    // objects are written under the name of the item that holds them, for example refObjects for
    // an obj__ObjectDetail.
    const std::string expected =
        "<obj:ObjectDetail objectType=\"Product\" baseObjectType=\"Product\" isMarketPublication=\"false\" "
        "isModule=\"true\"><status>OK</status>"
        "<assets refObjectTypeID=\"Asset\" refObjectVersion=\"\" editDate=\"\" width=\"0\" height=\"0\"><name>a.png</name>"
        "<referenceType/><refObjectID/><content>iVA=</content><content></content></assets>"
        "<attributes termItem=\"2\" valueMode=\"-1\" refTargetObjectTypeID=\"tt\"><attribID>features</attribID>"
        "<attribValue>DIN 933</attribValue><attribValue/><termValues number=\"1\"><value>0.35</value>"
        "<asset refObjectTypeID=\"\" refObjectVersion=\"\" editDate=\"\" width=\"0\" height=\"0\"><name/><referenceType/>"
        "<refObjectID/></asset></termValues><transformation>tr</transformation><refTypeID>rt</refTypeID>"
        "<paraStyleName>Body</paraStyleName><referenceID>ref</referenceID><refTargetObjectID>T-1</refTargetObjectID>"
        "<compositeAttributeTypeID>ct</compositeAttributeTypeID><compositeAttributeObjectID>co"
        "</compositeAttributeObjectID></attributes>"
        "<objectDetail><status>child</status><defaultTemplate xsi:nil=\"true\"/></objectDetail>"
        "<attributeGroupValues><attributeID>G-tech</attributeID></attributeGroupValues>"
        "<contextID>ctx-de</contextID><documentPrefix>TC24</documentPrefix><name>Bolt &amp; &lt;nut&gt;</name>"
        "<nameParaStyleName>ProductName</nameParaStyleName><objectID>P-100</objectID><baseObjectID>P-1</baseObjectID>"
        "<tables><tableType/><strokeDrawingOrder>0</strokeDrawingOrder><includeRulesInWidth>false</includeRulesInWidth>"
        "</tables><workspaceID>ws-main</workspaceID>"
        "<defaultTemplate refObjectTypeID=\"\" refObjectVersion=\"\" editDate=\"\" width=\"0\" height=\"0\"><name/>"
        "<referenceType>defaultTemplate</referenceType><refObjectID/></defaultTemplate><userTypeID>Product</userTypeID>"
        "<pagePlan width=\"595.5\" height=\"0\" documentPageCount=\"0\" pubTemplateSpreadIndexForLeftPage=\"0\" "
        "pubTemplateSpreadIndexForRightPage=\"0\" useMarkets=\"true\"><status/></pagePlan>"
        "<refObjects><status>ref</status><defaultTemplate xsi:nil=\"true\"/><refTypeID>accessory</refTypeID></refObjects>"
        "<refTypeID>alternative</refTypeID><autoPage><objects objectTypeID=\"Product\"><objectID>P-200</objectID>"
        "</objects></autoPage><versionObjectID>V-1</versionObjectID><nodeFilter>nf-1</nodeFilter></obj:ObjectDetail>";
    Context c;
    const std::string xml = c.write(d);
    EXPECT_EQ(xml, expected);

    obj__ObjectDetail back;
    ASSERT_EQ(c.read(back, xml), SOAP_OK);
    // Writing the object that was read and comparing it with the same text covers every item at
    // once. The checks after it look at values in memory, such as sizes, raw bytes and unescaped
    // text.
    EXPECT_EQ(c.write(back), expected);
    // The sizes are checked with ASSERT before any indexing, so a short list ends the test instead
    // of reading past the end of a vector.
    ASSERT_EQ(back.assets.size(), 1u);
    ASSERT_EQ(back.assets[0]->content.size(), 2u);
    EXPECT_EQ(back.assets[0]->content[0].__size, 2);
    // The comparison relies on the bytes being unsigned; as a signed char, 0x89 would be -119 and
    // would not match.
    EXPECT_EQ(back.assets[0]->content[0].__ptr[0], 0x89);
    EXPECT_EQ(back.assets[0]->content[1].__size, 0);
    ASSERT_NE(back.isModule, nullptr);
    EXPECT_TRUE(*back.isModule);
    EXPECT_EQ(*back.name, "Bolt & <nut>");
    ASSERT_EQ(back.attributes.size(), 1u);
    // The extra parentheses are needed because the preprocessor would otherwise split the macro
    // argument at the comma inside the braces.
    EXPECT_EQ(back.attributes[0]->attribValue, (std::vector<std::string>{"DIN 933", ""}));
    EXPECT_EQ(*back.attributes[0]->valueMode, -1);
}

// Spans default to 1, not 0, and are written only when they differ from 1. So 0 and -1 appear in
// the output, and a missing attribute has to read back as 1. The loop checks both directions for
// each pair, and the strict read at the end shows that the spans stay optional there.
TEST(objectRetrievalTypes, SpansAreLeftOutWhenOne) {
    struct Case {
        int rowSpan, colSpan;
        std::string attributes;
    } cases[] = {
        {1, 1, ""},
        {1, 2, " colSpan=\"2\""},
        {3, 1, " rowSpan=\"3\""},
        {0, -1, " rowSpan=\"0\" colSpan=\"-1\""},
    };
    for (const Case& k : cases) {
        obj__TableCell cell;
        cell.rowSpan = k.rowSpan;
        cell.colSpan = k.colSpan;
        Context c;
        const std::string xml = c.write(cell);
        // For the pair {1, 2} only colSpan="2" is expected. The span attributes come first, before
        // vjust and the other attributes, which are written even when they are 0.
        EXPECT_EQ(xml, "<obj:TableCell" + k.attributes + " vjust=\"0\" rotation=\"0\" storyDirection=\"0\" imageScale=\"0\">"
                       "<content/></obj:TableCell>");
        // In the {1, 1} case the XML says nothing about spans, so the values checked below come
        // from the defaults that read() sets before parsing.
        obj__TableCell back;
        ASSERT_EQ(c.read(back, xml), SOAP_OK);
        EXPECT_EQ(back.rowSpan, k.rowSpan);
        EXPECT_EQ(back.colSpan, k.colSpan);
    }
    // A cell without spans spans one row and one column, in strict mode too.
    Context strict(SOAP_XML_STRICT);
    obj__TableCell cell;
    // The attributes other than the spans, and the content element, are all given here, so that
    // the missing spans are the only thing strict mode could object to.
    ASSERT_EQ(strict.read(cell, "<obj:TableCell vjust=\"1\" rotation=\"0\" storyDirection=\"0\" imageScale=\"0\">"
                                "<content>x</content></obj:TableCell>"),
              SOAP_OK);
    EXPECT_EQ(cell.rowSpan, 1);
    EXPECT_EQ(cell.colSpan, 1);
    EXPECT_EQ(cell.vjust, 1);
}

// Sets the optional attributes of several types and compares the whole text, so a change in
// attribute order shows up. It also covers number formatting, and then reads attributes in an
// order different from the written one.
TEST(objectRetrievalTypes, AttributesAreWrittenInTheirOrder) {
    ObjectRetrievalSamples s;
    obj__Reference reference;
    reference.refType = s.number(1);
    reference.objectTypeID = "Product";
    // Set before endPos but written after it: the output order comes from the type and not from
    // the order of assignment.
    reference.startPos = 3;
    reference.endPos = 7;
    reference.priceN = s.number(2);
    reference.termItem = s.number(4);
    reference.valueMode = s.number(5);
    reference.targetObjectTypeID = s.text("tt");
    // In obj__Reference these two are child elements, not attributes, and the object identifier
    // comes before the type identifier. In obj__AttributeValue the order of the two is the other
    // way round.
    reference.compositeAttributeObjectID = s.text("co");
    reference.compositeAttributeTypeID = s.text("ct");
    obj__MountInfo info;
    info.mountOption = 1;
    info.mountPosition = 2;
    // A pointer to zero counts as set, so mountGap="0" is written; only a null pointer leaves the
    // attribute out.
    info.mountGap = s.real(0);
    info.overrideGapCalcMethod = 3;
    // Doubles are written with up to 17 significant digits, enough to get the same value back. 0.1
    // therefore appears as 0.10000000000000001, while -1.5 and 20 stay short.
    info.overrideGap = s.real(0.1);
    info.objectTypeID = "Product";
    info.columnHandlingModel = s.number(1);
    info.balanceGap = s.real(1e20);
    info.minFirstSplitSize = s.real(-1.5);
    info.minLastSplitSize = s.real(20);
    obj__PageCell cell;
    cell.l = 36;
    cell.t = 48.25;
    cell.r = 290;
    cell.b = 420;
    // An empty but present string is written as offer="", unlike a null pointer, which writes
    // nothing.
    cell.offer = s.text("");
    cell.mode = 3;
    cell.noteStatus = s.flag(false);
    cell.cellId = s.text("C-1");
    cell.cellPickup = s.flag(true);
    obj__CellNode node;
    node.nodeID = "P-1";
    node.nodeType = "Product";
    node.pickupDocumentID = s.text("DOC-2");
    node.pickupType = s.text("DTPDocument");
    node.pickupRevision = s.text("4");
    node.pickupDone = s.flag(false);
    // The list stores only the address of the local node, so node has to live until cell has been
    // written.
    cell.nodes = {&node};
    obj__MountResponse response;
    response.pubTemplateSpreadForLeftPage = s.number(0);
    response.pubTemplateSpreadForRightPage = s.number(1);
    response.continuationNotesSpread = s.number(2);
    response.continuationNotesPosition = s.number(1);
    response.minPages = s.number(2);
    response.justifyOption = s.number(1);
    response.docStoreSectionID = s.text("DS");
    obj__PagePlanState state;
    // The state is an optional attribute, while pageNumber is an element that is written even for
    // an unset object, then with the value 0.
    state.state = s.number(2);
    state.pageNumber = -1;

    // Each on a context of its own: gSOAP keeps the order in which a context first met an
    // attribute name.
    auto written = [](const auto& object) {
        Context c;
        return c.write(object);
    };
    EXPECT_EQ(written(reference), "<obj:Reference refType=\"1\" objectTypeID=\"Product\" endPos=\"7\" startPos=\"3\" "
                                  "priceN=\"2\" termItem=\"4\" valueMode=\"5\" targetObjectTypeID=\"tt\">"
                                  "<compositeAttributeObjectID>co</compositeAttributeObjectID>"
                                  "<compositeAttributeTypeID>ct</compositeAttributeTypeID></obj:Reference>");
    EXPECT_EQ(written(info), "<obj:MountInfo mountOption=\"1\" mountPosition=\"2\" mountGap=\"0\" "
                             "overrideGapCalcMethod=\"3\" overrideGap=\"0.10000000000000001\" objectTypeID=\"Product\" "
                             "columnHandlingModel=\"1\" balanceGap=\"1E+20\" minFirstSplitSize=\"-1.5\" "
                             "minLastSplitSize=\"20\"></obj:MountInfo>");
    EXPECT_EQ(written(cell), "<obj:PageCell l=\"36\" t=\"48.25\" r=\"290\" b=\"420\" offer=\"\" mode=\"3\" "
                             "noteStatus=\"false\" cellId=\"C-1\" cellPickup=\"true\"><nodes nodeID=\"P-1\" "
                             "nodeType=\"Product\" pickupDocumentID=\"DOC-2\" pickupType=\"DTPDocument\" "
                             "pickupRevision=\"4\" pickupDone=\"false\"></nodes></obj:PageCell>");
    EXPECT_EQ(written(response), "<obj:MountResponse pubTemplateSpreadForLeftPage=\"0\" pubTemplateSpreadForRightPage=\"1\" "
                                 "continuationNotesSpread=\"2\" continuationNotesPosition=\"1\" minPages=\"2\" "
                                 "justifyOption=\"1\" docStoreSectionID=\"DS\"></obj:MountResponse>");
    EXPECT_EQ(written(state), "<obj:PagePlanState state=\"2\"><pageNumber>-1</pageNumber></obj:PagePlanState>");

    Context c;
    // Attributes read in any order.
    obj__Reference back;
    // White space around a number is ignored, so " 3 " reads as 3, but a string attribute keeps
    // its blanks. The optional refType is missing and stays null.
    ASSERT_EQ(c.read(back, "<obj:Reference startPos=\" 3 \" endPos=\"7\" objectTypeID=\" p \"/>"), SOAP_OK);
    EXPECT_EQ(back.startPos, 3);
    EXPECT_EQ(back.endPos, 7);
    EXPECT_EQ(back.objectTypeID, " p ");
    EXPECT_EQ(back.refType, nullptr);
    EXPECT_TRUE(back.assetReferences.empty());
}

// Entries of different lists may be interleaved in the input. Each list collects its own entries
// in the order they come, and writing puts all entries of one list together at the place its type
// gives them.
TEST(objectRetrievalTypes, ListsReadInDocumentOrderAndWriteGrouped) {
    Context c;
    obj__AttributeValue value;
    ASSERT_EQ(c.read(value, "<obj:AttributeValue><termValues number=\"2\"><value>b</value></termValues>"
                            "<attribValue>1</attribValue><attribID>price</attribID>"
                            "<termValues number=\"1\"><value>a</value></termValues><attribValue>2</attribValue>"
                            "</obj:AttributeValue>"),
              SOAP_OK);
    // The term values are not sorted: the one numbered 2 came first in the input and stays at
    // index 0.
    EXPECT_EQ(value.attribValue, (std::vector<std::string>{"1", "2"}));
    ASSERT_EQ(value.termValues.size(), 2u);
    EXPECT_EQ(value.termValues[0]->number, 2);
    EXPECT_EQ(value.termValues[1]->value, "a");
    // attribID arrives between list entries but is written first, so the output equals the input
    // in content and not in layout.
    EXPECT_EQ(c.write(value), "<obj:AttributeValue><attribID>price</attribID><attribValue>1</attribValue>"
                              "<attribValue>2</attribValue><termValues number=\"2\"><value>b</value></termValues>"
                              "<termValues number=\"1\"><value>a</value></termValues></obj:AttributeValue>");

    // Two lists of objects alternate here, value three times and sectionRules twice; neither may
    // lose or swap entries when the other one grows in between.
    obj__MountResponse response;
    ASSERT_EQ(c.read(response, "<obj:MountResponse><value mountOption=\"1\"/><sectionRules><ruleName>a</ruleName>"
                               "</sectionRules><value mountOption=\"2\"/><sectionRules><ruleName>b</ruleName>"
                               "</sectionRules><value mountOption=\"3\"/></obj:MountResponse>"),
              SOAP_OK);
    ASSERT_EQ(response.value.size(), 3u);
    EXPECT_EQ(response.value[2]->mountOption, 3);
    ASSERT_EQ(response.sectionRules.size(), 2u);
    EXPECT_EQ(response.sectionRules[1]->ruleName, "b");
    EXPECT_EQ(response.status, nullptr);

    obj__TableMounted mounted;
    // The zero width is an entry like the others and has to be written, or the widths would no
    // longer line up with their columns.
    mounted.colWidths = {60, 60.5, 0};
    mounted.rowHeights = {12.5, 0.1};
    const std::string xml = c.write(mounted);
    EXPECT_NE(xml.find("<colWidths>60</colWidths><colWidths>60.5</colWidths><colWidths>0</colWidths>"
                       "<rowHeights>12.5</rowHeights><rowHeights>0.10000000000000001</rowHeights><state/>"),
              std::string::npos)
        << xml;
    obj__TableMounted back;
    ASSERT_EQ(c.read(back, xml), SOAP_OK);
    // Exact comparison of doubles works here because they are written with enough digits to
    // restore the same value.
    EXPECT_EQ(back.colWidths, mounted.colWidths);
    EXPECT_EQ(back.rowHeights, mounted.rowHeights);
}

// Structures that contain themselves are written finitely: an object met again inside itself is
// left out, and the write succeeds.
TEST(objectRetrievalTypes, CyclesAreCutWhenWriting) {
    // The self-referencing objects are created on the context of s, while c only follows their
    // pointers when writing.
    ObjectRetrievalSamples s;
    Context c;

    obj__ObjectDetail* detail = soap_new_obj__ObjectDetail(s.soap());
    detail->status = "self";
    // The object holds itself through two different lists. Neither refObjects nor objectDetail
    // shows up in the expected text, so the cut works for both.
    detail->refObjects = {detail};
    detail->objectDetail = {detail};
    obj__ObjectDetailArray details;
    details.value = {detail};
    EXPECT_EQ(c.write(details), "<obj:ObjectDetailArray><value><status>self</status><defaultTemplate xsi:nil=\"true\"/>"
                                "</value></obj:ObjectDetailArray>");

    // A cycle over two objects: each is written once inside the other.
    obj__ObjectDetail* other = soap_new_obj__ObjectDetail(s.soap());
    other->status = "other";
    obj__ObjectDetail* first = soap_new_obj__ObjectDetail(s.soap());
    first->status = "first";
    first->refObjects = {other};
    // Closes the loop first, other, first. Writing goes through first into other and stops where
    // first would begin again, so other appears without an objectDetail element.
    other->objectDetail = {first};
    details.value = {first};
    EXPECT_EQ(c.write(details), "<obj:ObjectDetailArray><value><status>first</status><defaultTemplate xsi:nil=\"true\"/>"
                                "<refObjects><status>other</status><defaultTemplate xsi:nil=\"true\"/></refObjects>"
                                "</value></obj:ObjectDetailArray>");

    obj__ObjectSelector* selector = soap_new_obj__ObjectSelector(s.soap());
    // The retriever reaches the selector through a single pointer, and the selector then holds
    // itself in a list. The other content, here the table identifier, is still written.
    selector->objectSelector = {selector};
    selector->tableIDs = {"T"};
    obj__ObjectDetailRetriever retriever;
    retriever.selector = selector;
    EXPECT_EQ(c.write(retriever), "<obj:ObjectDetailRetriever format=\"\"><contextID/><selector assetForm=\"0\" "
                                  "getAllAttr=\"false\" getAllAsset=\"false\" tableForm=\"0\" getDefaultTemplate=\"false\" "
                                  "getPriceTemplate=\"false\"><tableIDs>T</tableIDs></selector><workspaceID/>"
                                  "<displayContextID/></obj:ObjectDetailRetriever>");

    obj__PlanVariant* variant = soap_new_obj__PlanVariant(s.soap());
    variant->name = "v";
    variant->priceVariants = {variant};
    obj__PagePlan plan;
    // Both entries are written in full, because an object is left out only while it is itself
    // still being written. Leaving out everything seen before would drop the second one. Within
    // each copy the priceVariants entry pointing back at the variant is cut.
    plan.planVariants = {variant, variant};  // the same object twice side by side is no cycle
    const std::string xml = c.write(plan);
    EXPECT_NE(xml.find("<planVariants><name>v</name><versionObjectID/><contextID/><info/></planVariants>"
                       "<planVariants><name>v</name><versionObjectID/><contextID/><info/></planVariants></obj:PagePlan>"),
              std::string::npos)
        << xml;
}

// Nil list entries become null entries, which writers skip.
TEST(objectRetrievalTypes, NilListEntriesReadAsNullAndAreSkippedWhenWritten) {
    // The tail of an opening tag: appended to "<value" it gives a complete element that is marked
    // nil.
    const std::string nil = " xsi:nil=\"true\"/>";
    Context c;

    obj__ObjectDetailArray details;
    ASSERT_EQ(c.read(details, "<obj:ObjectDetailArray><value" + nil + "<value><status>OK</status></value><value" + nil +
                                  "</obj:ObjectDetailArray>"),
              SOAP_OK);
    // Nil entries keep their place, so the list has three entries and the real one is at index 1.
    // Code that walks such a list has to check for null before using an entry.
    ASSERT_EQ(details.value.size(), 3u);
    EXPECT_EQ(details.value[0], nullptr);
    ASSERT_NE(details.value[1], nullptr);
    EXPECT_EQ(details.value[1]->status, "OK");
    EXPECT_EQ(details.value[1]->defaultTemplate, nullptr);
    // The null entries are skipped without a placeholder, so writing turns the list of three into
    // a list of one and the positions are lost.
    EXPECT_EQ(c.write(details), "<obj:ObjectDetailArray><value><status>OK</status><defaultTemplate xsi:nil=\"true\"/>"
                                "</value></obj:ObjectDetailArray>");

    obj__TypeAheadMatch match;
    ASSERT_EQ(c.read(match, "<obj:TypeAheadMatch><path" + nil + "<name>n</name><path objectTypeID=\"t\"><objectID>i"
                                "</objectID></path></obj:TypeAheadMatch>"),
              SOAP_OK);
    ASSERT_EQ(match.path.size(), 2u);
    EXPECT_EQ(match.path[0], nullptr);
    EXPECT_EQ(match.path[1]->objectID, "i");

    obj__SearchResult result;
    ASSERT_EQ(c.read(result, "<obj:SearchResult><objects" + nil + "</obj:SearchResult>"), SOAP_OK);
    ASSERT_EQ(result.objects.size(), 1u);
    EXPECT_EQ(result.objects[0], nullptr);

    obj__PagePlan plan;
    // Covers two kinds of nil inside one cell: a nil mounts element gives a null pointer in the
    // list, while a mounts element with a nil objectID gives a real object whose objectID is null.
    ASSERT_EQ(c.read(plan, "<obj:PagePlan><cells" + nil + "<planVariants" + nil + "<cells l=\"1\"><mounts" + nil +
                               "<mounts><objectID" + nil + "</mounts></cells></obj:PagePlan>"),
              SOAP_OK);
    ASSERT_EQ(plan.cells.size(), 2u);
    EXPECT_EQ(plan.cells[0], nullptr);
    ASSERT_EQ(plan.planVariants.size(), 1u);
    EXPECT_EQ(plan.planVariants[0], nullptr);
    ASSERT_EQ(plan.cells[1]->mounts.size(), 2u);
    EXPECT_EQ(plan.cells[1]->mounts[0], nullptr);
    EXPECT_EQ(plan.cells[1]->mounts[1]->objectID, nullptr);

    obj__ComplexTable table;
    ASSERT_EQ(c.read(table, "<obj:ComplexTable><rows" + nil + "<rows><cells" + nil + "<cells><references" + nil +
                                "</cells></rows><columns" + nil + "</obj:ComplexTable>"),
              SOAP_OK);
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0], nullptr);
    ASSERT_EQ(table.rows[1]->cells.size(), 2u);
    // A vector with one null pointer, not an empty one: the nil reference counts as an entry.
    EXPECT_EQ(table.rows[1]->cells[1]->references, (std::vector<obj__Reference*>{nullptr}));
    EXPECT_EQ(table.columns, (std::vector<obj__TableColumn*>{nullptr}));
}

// Lenient reading treats a missing nillable element like one marked nil: both leave the pointer
// null. Strict reading accepts the nil form but reports SOAP_OCCURS when the element is missing
// altogether, so such an item may be empty but not left out.
TEST(objectRetrievalTypes, NillableItemsReadAsAbsentAndAreRequiredInStrictMode) {
    struct Case {
        std::string element;
        int lenient, strict;
    } cases[] = {
        {"<obj:ObjectDetail><status>OK</status></obj:ObjectDetail>", SOAP_OK, SOAP_OCCURS},
        {"<obj:ObjectDetail><status>OK</status><defaultTemplate xsi:nil=\"true\"/></obj:ObjectDetail>", SOAP_OK, SOAP_OK},
        {"<obj:ObjectDetail/>", SOAP_OK, SOAP_OCCURS},
        {"<obj:CellMount isTemplate=\"true\"/>", SOAP_OK, SOAP_OCCURS},
        {"<obj:CellMount isTemplate=\"true\"><objectID xsi:nil=\"true\"/></obj:CellMount>", SOAP_OK, SOAP_OK},
    };
    for (const Case& k : cases) {
        Context lenient, strict(SOAP_XML_STRICT);
        // The element name decides which type is read: texts containing ObjectDetail go into that
        // type, the others into obj__CellMount.
        if (k.element.find("ObjectDetail") != std::string::npos) {
            obj__ObjectDetail d;
            EXPECT_EQ(lenient.read(d, k.element), k.lenient) << k.element;
            EXPECT_EQ(d.defaultTemplate, nullptr);
            // The same object is filled a second time, which works because read() resets it first.
            EXPECT_EQ(strict.read(d, k.element), k.strict) << k.element;
        } else {
            obj__CellMount m;
            EXPECT_EQ(lenient.read(m, k.element), k.lenient) << k.element;
            EXPECT_EQ(m.objectID, nullptr);
            EXPECT_TRUE(m.isTemplate);
            EXPECT_EQ(strict.read(m, k.element), k.strict) << k.element;
        }
    }
}

// What strict reading adds: missing required attributes (42), elements and list entries (44).
TEST(objectRetrievalTypes, StrictReadingRequiresRequiredItems) {
    struct Case {
        std::string name;
        // Called twice per case, with a lenient and with a strict context, so it has to build a
        // new object on each call.
        std::function<int(Context&)> read;
        int lenient, strict;
    };
    // The first argument only carries the type and its value is never used; decltype picks it up
    // for the object made inside the inner lambda. The element text is captured by copy because
    // the lambda runs long after reader has returned.
    auto reader = [](auto type, std::string element) {
        return [element](Context& c) {
            decltype(type) object;
            return c.read(object, element);
        };
    };
    // Lenient reading forgives items that are missing and skips a child it does not know, but not
    // a value it cannot parse: number="x" gives SOAP_TYPE and an empty boolean gives SOAP_EMPTY in
    // both modes. The empty mount response passes in both, as nothing in it is required.
    const Case cases[] = {
        {"term without number", reader(obj__TermValue(), "<obj:TermValue><value>x</value></obj:TermValue>"), SOAP_OK,
         SOAP_REQUIRED},
        {"selector without attributes", reader(obj__ObjectSelector(), "<obj:ObjectSelector/>"), SOAP_OK, SOAP_REQUIRED},
        {"object reference without identifier", reader(obj__ObjectRef(), "<obj:ObjectRef objectTypeID=\"t\"/>"), SOAP_OK,
         SOAP_OCCURS},
        {"plan state list without entries", reader(obj__PagePlanStateList(), "<obj:PagePlanStateList/>"), SOAP_OK,
         SOAP_OCCURS},
        {"search without search types",
         reader(obj__SearchParameters(), "<obj:SearchParameters caseSensitive=\"0\" firstResult=\"0\" resultCount=\"1\" "
                                         "searchFreeText=\"1\"><searchString>x</searchString></obj:SearchParameters>"),
         SOAP_OK, SOAP_OCCURS},
        {"type-ahead match without path",
         reader(obj__TypeAheadMatch(), "<obj:TypeAheadMatch><name>n</name><userType>u</userType></obj:TypeAheadMatch>"),
         SOAP_OK, SOAP_OCCURS},
        {"page plan without attributes", reader(obj__PagePlan(), "<obj:PagePlan><status/></obj:PagePlan>"), SOAP_OK,
         SOAP_REQUIRED},
        {"table without drawing order",
         reader(obj__ComplexTable(), "<obj:ComplexTable><tableType>t</tableType><includeRulesInWidth>true"
                                     "</includeRulesInWidth></obj:ComplexTable>"),
         SOAP_OK, SOAP_OCCURS},
        {"undeclared child",
         reader(obj__TableDimension(), "<obj:TableDimension size=\"1\" unit=\"2\"><x/></obj:TableDimension>"), SOAP_OK,
         SOAP_TAG_MISMATCH},
        {"empty mount response", reader(obj__MountResponse(), "<obj:MountResponse/>"), SOAP_OK, SOAP_OK},
        {"non-numeric term number", reader(obj__TermValue(), "<obj:TermValue number=\"x\"><value/></obj:TermValue>"),
         SOAP_TYPE, SOAP_TYPE},
        {"empty boolean attribute", reader(obj__TableRow(), "<obj:TableRow keepWithNext=\"\"/>"), SOAP_EMPTY, SOAP_EMPTY},
    };
    for (const Case& k : cases) {
        Context lenient, strict(SOAP_XML_STRICT);
        EXPECT_EQ(k.read(lenient), k.lenient) << k.name;
        EXPECT_EQ(k.read(strict), k.strict) << k.name;
    }
}

// Nested object details, selectors and plan variants from outside are read only to the nesting
// limit that the connection sets; deeper input fails with SOAP_LEVEL instead of exhausting the stack.
TEST(objectRetrievalTypes, RecursiveTypesAreReadToTheNestingLimit) {
    // Builds depth opening parts followed by as many closing ones; with depth 2, "<a>" and "</a>"
    // give "<a><a></a></a>". Anything after the tag in open, such as a status element, is repeated
    // at each level.
    auto nest = [](const std::string& open, const std::string& close, int depth) {
        std::string xml;
        for (int i = 0; i < depth; ++i) xml += open;
        for (int i = 0; i < depth; ++i) xml += close;
        return xml;
    };
    // With the limit of 300, a depth of 50 plus the root and the innermost child stays well below
    // it, while 5000 goes far beyond. The three recursive types are each tried at both depths.
    for (const auto& [depth, expected] : {std::pair{50, SOAP_OK}, std::pair{5000, SOAP_LEVEL}}) {
        Context c;
        // The limit belongs to the context, so one setting covers all three reads below. These
        // share the context, so in the deep case the second and third start after a failed read
        // and have to report SOAP_LEVEL on their own.
        c.get()->maxlevel = 300;
        obj__ObjectDetail detail;
        EXPECT_EQ(c.read(detail, "<obj:ObjectDetail>" + nest("<refObjects><status>x</status>", "</refObjects>", depth) +
                                     "</obj:ObjectDetail>"),
                  expected);
        obj__ObjectSelector selector;
        EXPECT_EQ(c.read(selector, "<obj:ObjectSelector>" + nest("<objectSelector>", "</objectSelector>", depth) +
                                       "</obj:ObjectSelector>"),
                  expected);
        obj__PlanVariant variant;
        EXPECT_EQ(c.read(variant, "<obj:PlanVariant>" + nest("<priceVariants>", "</priceVariants>", depth) +
                                      "</obj:PlanVariant>"),
                  expected);
    }
    // What was read below the limit keeps its nesting.
    Context c;
    obj__PlanVariant variant;
    // Three levels, each holding a single entry, with a name only on the innermost one. Finding
    // "3" after three steps shows that no level was merged or dropped.
    ASSERT_EQ(c.read(variant, "<obj:PlanVariant><priceVariants><priceVariants><priceVariants><name>3</name>"
                              "</priceVariants></priceVariants></priceVariants></obj:PlanVariant>"),
              SOAP_OK);
    ASSERT_EQ(variant.priceVariants.size(), 1u);
    ASSERT_EQ(variant.priceVariants[0]->priceVariants.size(), 1u);
    ASSERT_EQ(variant.priceVariants[0]->priceVariants[0]->priceVariants.size(), 1u);
    EXPECT_EQ(variant.priceVariants[0]->priceVariants[0]->priceVariants[0]->name, "3");
}
