// The logic plug-in's scripting table: the objects, methods and properties it adds to the
// scripting DOM, with their JavaScript names and parameters in call order.
#include "inVORNLogicResources.h"

#include "DocumentIDs.h"
#include "HostIDs.h"
#include "ScriptingIDs.h"
#include "inVORNLogicID.h"

// Builds the table that ties script names to the code behind them. An entry gives the owning
// class, the ID, the kind of element, the JavaScript name, the parameters, the result type and the
// provider boss that answers it. The application gets one read-only property, vornLogicPlugin; the
// connection, preference and document-opening methods sit on the plugin class, and further entries
// extend documents and page items. The IDs are the link to the providers: the document entries
// iSaq, iSej, iSep and iSdd are the ones inVORNLogicDocScriptProvider dispatches on, so an ID has
// to change on both sides together.
std::vector<ScriptElement> inVORNLogicScripting() {
    using E = ScriptElement;
    using T = ScriptType;
    // Takes exactly four characters plus the closing zero; a literal of another length doesn't
    // compile.
    auto id = [](const char(&code)[5]) { return ScriptIDOf(code); };
    const ClassID session = kinVORNLogicCmdScriptProviderBoss;
    const ClassID doc = kinVORNLogicDocScriptProviderBoss;
    const ClassID item = kinVORNLogicPageItemScriptProviderBoss;
    // Page items use two provider bosses: this one answers the vornPageItemData property, while
    // item answers their methods.
    const ClassID itemData = kinVORNLogicPageItemDataHolderScriptProviderBoss;
    // Differs from the property ID iSlc only in the case of one letter. The two are separate IDs,
    // and swapping them would hang the methods on the wrong class.
    const ClassID plugin(id("iSLc"));
    // This definition and the ones below are shared by several methods, so a changed name or type
    // reaches all their users; xml serves the xmlAction of the session, of documents and of page
    // items.
    const ScriptParameter xml{id("iSxs"), "xml", T::kString};
    const ScriptParameter contextID{id("iScD"), "contextID", T::kString};
    const ScriptParameter workspaceID{id("iSwD"), "workspaceID", T::kString};
    const ScriptParameter objectID{id("iSoD"), "objectID", T::kString};
    const ScriptParameter objectTypeID{id("iSot"), "objectTypeID", T::kString};
    const ScriptParameter versionID{id("iSvD"), "versionID", T::kString};
    // Common to the text, graphic and table placing methods. The order is the call order, so a
    // script passes x and y after attributeID and before versionID; moving an entry breaks calls
    // with positional arguments in all three.
    const std::vector<ScriptParameter> propertyPlace{objectID, objectTypeID, {id("iSaD"), "attributeID", T::kString},
                                                     {id("iSxc"), "x", T::kReal}, {id("iSyc"), "y", T::kReal},
                                                     versionID};
    // An ID need not be unique across the table. iSaq appears for three classes, each with its own
    // provider, and iSpt is a parameter of exportPDF as well as the method placeAttributeTable.
    return {
        // The application's session object.
        {kApplicationScriptClass, id("iSlc"), E::kReadOnlyProperty, "vornLogicPlugin", {}, T::kObject, session},
        {plugin, id("iSdc"), E::kMethod, "connectToDatabase",
         {{id("iSsr"), "server", T::kString},
          {id("iSus"), "user", T::kString},
          {id("iSpw"), "password", T::kString},
          {id("iSps"), "proxyServer", T::kString},
          {id("iSpn"), "proxyPort", T::kInt32},
          {id("iSpu"), "proxyUser", T::kString},
          {id("iSpp"), "proxyPassword", T::kString}},
         T::kBoolean, session},
        {plugin, id("iSlp"), E::kMethod, "loadPreferences", {{id("iSfn"), "path", T::kString}}, T::kNone, session},
        {plugin, id("iSgp"), E::kMethod, "getPreference", {{id("iSpf"), "name", T::kString}}, T::kString, session},
        {plugin, id("Stsv"), E::kMethod, "setPreference",
         {{id("pnam"), "name", T::kString}, {id("Xatv"), "value", T::kString}}, T::kNone, session},
        {plugin, id("iSod"), E::kMethod, "openDocumentFromVornDb",
         {contextID, workspaceID, objectID, objectTypeID, {id("iSdo"), "documentOption", T::kInt32}}, T::kObject,
         session},
        {plugin, id("iSmp"), E::kMethod, "createDocumentFromPlan",
         {contextID, workspaceID, objectID, objectTypeID, versionID}, T::kObject, session},
        {plugin, id("iSaq"), E::kMethod, "xmlAction", {xml}, T::kString, session},
        // Documents.
        {kDocBoss, id("iSaq"), E::kMethod, "xmlAction", {xml}, T::kString, doc},
        {kDocBoss, id("iSdd"), E::kProperty, "vornDocumentData", {}, T::kString, doc},
        {kDocBoss, id("iSej"), E::kMethod, "exportPageAsJPEG", {{id("Pgnb"), "pageIndex", T::kInt32}}, T::kString, doc},
        {kDocBoss, id("iSep"), E::kMethod, "exportPDF",
         {{id("iSpt"), "preset", T::kString}, {id("iSph"), "serverPath", T::kString}}, T::kString, doc},
        // Page items.
        {kPageItemBoss, id("iSld"), E::kProperty, "vornPageItemData", {}, T::kString, itemData},
        {kPageItemBoss, id("iSaq"), E::kMethod, "xmlAction", {xml}, T::kString, item},
        {kPageItemBoss, id("iSpa"), E::kMethod, "placeAttributeText", propertyPlace, T::kBoolean, item},
        {kPageItemBoss, id("iSpg"), E::kMethod, "placeAttributeGraphic", propertyPlace, T::kBoolean, item},
        {kPageItemBoss, id("iSpt"), E::kMethod, "placeAttributeTable", propertyPlace, T::kBoolean, item},
    };
}
