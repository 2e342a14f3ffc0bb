// The replay script of one placement: a host JavaScript, written into the log, that repeats the
// placement on its own as a test mount.

#include "dtpPlaceHandler.h"

#include "dtpDBInterface.h"
#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpLog.h"
#include "dtpPagePlaceData.h"
#include "dtpPlaceData.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpXMLElement.h"

namespace {

// Builds a JavaScript that reopens the placed version from the database, gives the document the
// same page count and numbering, and repeats one placement through an XML command. The values come
// from the request, the connection data and the document's helper, and are escaped according to
// where they land: a string literal, an XML attribute inside such a literal, or a file name. The
// object mount loop asks for the script once per item, and it is assembled only when the debug log
// takes this category.
const char* const kScriptCategory = "writePlaceScript";

// A value inside a string literal of the script.
std::u16string literal(const std::u16string& value) { return dtpVORNStringUtils::escapeForJavaScript(value); }
// A value inside an attribute of the place request, which is itself a string literal.
std::u16string attribute(const std::u16string& value) { return literal(dtpXMLElement::encodeEntities(value)); }
// A part of the saved file's name.
std::u16string fileNamePart(const std::u16string& value) {
    // Cleaned as a file name first and escaped afterwards; the other way round, the cleaning would
    // work on the backslashes that the escaping adds.
    return literal(dtpVORNAppDataHolder::makeValidFileName(value));
}
std::u16string scriptNumber(int32_t value) { return dtpVORNStringUtils::toString(value, false); }

}  // namespace

// Both passwords and the preferences path are written as starred placeholders, so they have to be
// filled in by hand before the script can run. Server, user and proxy data are written as they
// are.
std::u16string dtpPlaceHandler::buildPlaceScript(dtpDocument& document, const dtpPlaceData& request) {
    const dtpConnectionData& connection = dtpDBInterface::getInstance().getConnectionData();
    dtpContextID context = request.versionDetail.context;
    std::u16string version = request.versionDetail.versionID;
    // With a version list, the first entry decides which document the script opens, while the
    // command further down names all of them.
    if (!request.multiVersions.empty()) {
        context = request.multiVersions.front().contextID;
        version = request.multiVersions.front().versionID;
    }
    int32_t pageCount = 0, firstPageNumber = 0, placePageIndex = 0, placePageNumber = 0;
    if (dtpDocumentHelper* helper = document.getDocumentHelper()) {
        pageCount = helper->getNumPages();
        firstPageNumber = helper->getPageNumber(0);
        dtpPagePlaceData columns;
        // If the position yields no column data, the index stays 0, which is the first page. The
        // index selects the page in the script, whereas the page number only goes into the saved
        // file's name.
        if (helper->getColumnData(columns, request.position.x, request.position.y, false))
            placePageIndex = columns.pageIndex;
        placePageNumber = helper->getPageNumber(placePageIndex);
    }
    const dtpVORNObjectRef& object = request.getCurrentPlaceItem().objectRef;
    const std::u16string pages = scriptNumber(pageCount);
    const std::u16string x = dtpVORNStringUtils::doubleToString(request.position.x);
    const std::u16string y = dtpVORNStringUtils::doubleToString(request.position.y);

    std::u16string script;
    script += u"var result = null;\n";
    script += u"if (app.vornLogicPlugin.connectToDatabase(\"" + literal(connection.server) + u"\", \"" +
              literal(connection.user) + u"\", \"*PASSWORD*\", \"" + literal(connection.proxyHost) + u"\", " +
              scriptNumber(connection.proxyPort) + u", \"" + literal(connection.proxyUser) + u"\", \"*ProxyPassword*\")) {\n";
    script += u"   app.vornLogicPlugin.loadPreferences(\"*PATH_TO_YOUR_CONFIG.XML*\");\n";
    script += u"   var inDoc = app.vornLogicPlugin.openDocumentFromVornDb(\"" + literal(context.id) + u"\", \"" +
              literal(dtpDBInterface::getMainWorkspaceID().id) + u"\", \"" + literal(version) +
              u"\", \"Version\", 3);\n";
    // Inside this block pages, sections, save and close refer to the opened document.
    script += u"   with (inDoc) {\n";
    script += u"      var currentPageCount = pages.count();\n";
    // The page count is written in as a number. If it is 4 and the opened document has 2 pages,
    // two are added; if it has 6, the pages at index 5 and 4 are removed.
    script += u"      if (" + pages + u" > currentPageCount) {\n";
    script += u"         var pagesToAdd = " + pages + u" - currentPageCount;\n";
    script += u"         for (var addPageIndex = 0; addPageIndex < pagesToAdd; addPageIndex++) {\n";
    script += u"            pages.add();\n";
    script += u"         }\n";
    script += u"      } else if (" + pages + u" < currentPageCount) {\n";
    script += u"         var pagesToRemove =  currentPageCount - " + pages + u";\n";
    // Runs from the back, so that a removal does not shift the indexes still to be visited.
    script += u"         for (var removePageIndex = currentPageCount - 1; removePageIndex >= currentPageCount - "
              u"pagesToRemove; removePageIndex--) {\n";
    script += u"            pages[removePageIndex].remove();\n";
    script += u"         }\n";
    script += u"      }\n";
    // The section must stop continuing the previous numbering before a start number of its own can
    // apply.
    script += u"      sections[0].continueNumbering = false;\n";
    script += u"      sections[0].pageNumberStart = " + scriptNumber(firstPageNumber) + u";\n";
    script += u"      var mountPage = pages.item(" + scriptNumber(placePageIndex) + u");\n";
    // The single version is an attribute; a version list is one element per version.
    script += u"      var command = \"<placedata isPasteboardLocation=\\\"1\\\" ";
    if (request.multiVersions.empty()) script += u"versionid=\\\"" + attribute(version) + u"\\\" ";
    // Quotes pass through two levels: the escaped quote written here is a backslash and a quote in
    // the script, and a bare quote in the XML that the command finally holds.
    script += u"x=\\\"" + x + u"\\\" y=\\\"" + y + u"\\\" mountSource=\\\"" + attribute(request.mountSource) +
              u"\\\" mountType=\\\"" + scriptNumber(request.mountType) + u"\\\" >\" +\n";
    // Two versions give two elements here and no versionid attribute above; an empty list adds
    // nothing.
    for (const dtpPlaceData::MultiVersion& entry : request.multiVersions)
        script += u"      \"   <multiversionid versionid=\\\"" + attribute(entry.versionID) + u"\\\" />\" +\n";
    script += u"      \"   <objectplace>\" +\n";
    script += u"      \"      <objectref  O=\\\"" + attribute(object.objectID) + u"\\\"  OT=\\\"" +
              attribute(object.objectTypeID) + u"\\\" />\" +\n";
    script += u"      \"   </objectplace>\" +\n";
    // Closes the concatenation: the pieces before it end in a plus sign, this one in a semicolon.
    script += u"      \"</placedata>\";\n";
    script += u"      result = mountPage.xmlAction(command);\n";
    script += u"      var processFolder = app.vornLogicPlugin.getPreference(\"PF\");\n";
    // Page number 5, object "A1" and mount source "S" give 5_A1_S_TestMount.indd in the tmp folder
    // below the process folder.
    script += u"      save(File(processFolder+\"/tmp/" + fileNamePart(scriptNumber(placePageNumber)) + u"_" +
              fileNamePart(object.objectID) + u"_" + fileNamePart(request.mountSource) + u"_TestMount.indd\"));\n";
    // The result has just been saved under its own name, so closing needs no further save.
    script += u"      close(SaveOptions.no);\n";
    script += u"   }\n";
    script += u"}\n";
    // The last expression is the value of the script: what the command returned, or null if the
    // connection failed.
    script += u"result;\n";
    return script;
}

// Runs before the handler places, so a log that breaks off during a placement already holds the
// script for it.
void dtpPlaceHandler::writePlaceScript(dtpDocument& document, const dtpPlaceData& request) {
    // Built only for a log that keeps it.
    dtpLog& log = dtpLog::getInstance();
    if (!log.isEnabled(dtpLog::kDebug, kScriptCategory)) return;
    // Written whole: the formatted entry points cut a message at their buffer's size.
    log.writeWide(dtpLog::kDebug, kScriptCategory, dtpLog::locationString(__LINE__, DTP_FUNCTION),
                  u"\n" + buildPlaceScript(document, request) + u"\n", true);
}
