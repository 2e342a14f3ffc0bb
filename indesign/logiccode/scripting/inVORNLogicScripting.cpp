// The logic plug-in's scripting table: the objects, methods and properties it adds to the
// scripting DOM, with their JavaScript names and parameters in call order.
#include "inVORNLogicResources.h"

#include "DocumentIDs.h"
#include "HostIDs.h"
#include "ScriptingIDs.h"
#include "inVORNLogicID.h"
#include "inVORNLogicScriptUtils.h"

// Returns the rows that tell the host which properties and methods the plug-in adds to the
// application, its own plug-in object, documents, pages and page items. A row ties a scripting
// class to a four-letter ID, a JavaScript name, the parameters in order, a result type and the
// boss that answers the call. Parameter records used by several rows are built first and copied
// into them, so a change to one reaches every call that takes it. The readers in
// inVORNLogicScriptUtils look parameters up by such IDs, so an ID has to be the same here and in
// the handler.
std::vector<ScriptElement> inVORNLogicScripting() {
    using E = ScriptElement;
    using T = ScriptType;
    using inVORNScriptIDs::id;
    // The last column of a row is one of these bosses. Page items have two: vornPageItemData is
    // answered by itemData, while the methods on the same objects go to item.
    const ClassID session = kinVORNLogicCmdScriptProviderBoss;
    const ClassID doc = kinVORNLogicDocScriptProviderBoss;
    const ClassID page = kinVORNLogicPageScriptProviderBoss;
    const ClassID item = kinVORNLogicPageItemScriptProviderBoss;
    const ClassID itemData = kinVORNLogicPageItemDataHolderScriptProviderBoss;
    // The session methods hang on this class and not on the application, which only gets the
    // vornLogicPlugin property, so scripts reach them through that object. The capital L keeps the
    // class code iSLc apart from iSlc, the ID of the property.
    const ClassID plugin(id("iSLc"));
    const ScriptParameter xml{id("iSxs"), "xml", T::kString};
    const ScriptParameter contextID{id("iScD"), "contextID", T::kString};
    const ScriptParameter workspaceID{id("iSwD"), "workspaceID", T::kString};
    const ScriptParameter objectID{id("iSoD"), "objectID", T::kString};
    const ScriptParameter objectTypeID{id("iSot"), "objectTypeID", T::kString};
    // Sharing the record does not fix its place in a call: versionID comes first in
    // changePlacedItem, second in layerAction and last in mountPlannedPage and placeObject.
    const ScriptParameter versionID{id("iSvD"), "versionID", T::kString};
    const ScriptParameter mountSource{id("iStn"), "mountSource", T::kString};
    const ScriptParameter useFreeSpace{id("iSfo"), "useFreeSpace", T::kBoolean};
    const ScriptParameter placeInGalley{id("iSpG"), "placeInGalley", T::kBoolean};
    // Both helpers take the code as an array of five characters, four letters and the closing
    // zero, so a code of another length does not compile.
    auto flag = [&](const char(&code)[5], const char* name) { return ScriptParameter{id(code), name, T::kBoolean}; };
    // An argument's place counts as much as its ID for scripts that pass values by position. In
    // updateFromDatabase the flag named unused holds the fourth place; dropping it would shift
    // attributeIDs and everything after it.
    auto list = [&](const char(&code)[5], const char* name) { return ScriptParameter{id(code), name, T::kList}; };
    // One list for the three placeAttribute calls, so text, graphic and table placing keep the
    // same parameters in the same order.
    const std::vector<ScriptParameter> propertyPlace{objectID, objectTypeID, {id("iSaD"), "attributeID", T::kString},
                                                     {id("iSxc"), "x", T::kReal}, {id("iSyc"), "y", T::kReal},
                                                     versionID};
    // An ID has its meaning only together with its class: iSld is relinkDocument on a document but
    // vornPageItemData on a page item, and iSmp is createDocumentFromPlan on the session but
    // mountPlannedPage on a document. Check a new ID against the rows of the same class.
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
        {kDocBoss, id("iScp"), E::kMethod, "changePlacedItem",
         {versionID, objectID, objectTypeID, useFreeSpace, placeInGalley, mountSource, flag("iSst", "unused")},
         T::kBoolean, doc},
        {kDocBoss, id("iSla"), E::kMethod, "layerAction",
         {{id("iSln"), "layerName", T::kString}, versionID, flag("iStt", "tryTable"), flag("iSco", "contextOverride"),
          workspaceID},
         T::kBoolean, doc},
        {kDocBoss, id("iSld"), E::kMethod, "relinkDocument",
         {list("iSov", "oldVersionIDs"), list("iSnv", "newVersionIDs"), list("iSop", "oldPlanIDs"),
          list("iSnp", "newPlanIDs")},
         T::kNone, doc},
        {kDocBoss, id("iSmp"), E::kMethod, "mountPlannedPage", {contextID, workspaceID, objectID, objectTypeID, versionID},
         T::kObject, doc},
        {kDocBoss, id("iSsd"), E::kMethod, "saveToDatabase",
         {contextID, objectID, objectTypeID, {id("iSst"), "dataChoice", T::kInt32}}, T::kBoolean, doc},
        {kDocBoss, id("iSup"), E::kMethod, "updateFromDatabase",
         {flag("iSaa", "allAttributes"), flag("iSag", "allAssets"), flag("iSat", "allTables"), flag("iSel", "unused"),
          list("iSal", "attributeIDs"), list("iSgl", "assetIDs"), list("iStl", "tableIDs"), flag("iSfu", "forced"),
          flag("iSug", "attributeGroups"), flag("iSts", "templateSections"), flag("iSra", "repeatAreas"),
          flag("iStt", "tryTableContent"), objectID, objectTypeID},
         T::kBoolean, doc},
        // Pages.
        {kPageBoss, id("iSpd"), E::kProperty, "vornPlaceData", {}, T::kString, page},
        {kPageBoss, id("iSaq"), E::kMethod, "xmlAction", {xml}, T::kString, page},
        {kPageBoss, id("iStp"), E::kMethod, "placeObject",
         {contextID, workspaceID, objectID, objectTypeID, useFreeSpace, placeInGalley, mountSource,
          flag("iSst", "mountSourceIsTemplate"), {id("iSxc"), "x", T::kReal}, {id("iSyc"), "y", T::kReal}, versionID},
         T::kReal, page},
        // Page items.
        {kPageItemBoss, id("iSld"), E::kProperty, "vornPageItemData", {}, T::kString, itemData},
        {kPageItemBoss, id("iSaq"), E::kMethod, "xmlAction", {xml}, T::kString, item},
        {kPageItemBoss, id("iSpa"), E::kMethod, "placeAttributeText", propertyPlace, T::kBoolean, item},
        {kPageItemBoss, id("iSpg"), E::kMethod, "placeAttributeGraphic", propertyPlace, T::kBoolean, item},
        {kPageItemBoss, id("iSpt"), E::kMethod, "placeAttributeTable", propertyPlace, T::kBoolean, item},
    };
}
