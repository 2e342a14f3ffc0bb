// The demo's job, as a user runs it on the server edition: log in, build a document from the sample
// publication's planned page "12", place products, paginate the sample range, save the document to the
// server and write its pages as a PDF. Arguments: server, user, passwordFile (a file holding the
// password: never the password itself, which a command line would show), out (the PDF's folder).
// A step whose scripting method the plug-ins do not offer yet is left out with a message.

var kContext = "ctx-en", kWorkspace = "ws-main";
var kPlannedPage = "PP-12", kPlannedPageType = "Planned Page";
var kPlanVersion = "V-TC24", kSection = "S-1";
// The sample range of sixty products, paginated in the English edition of its publication.
var kPaginatedSection = "S-CAT", kPaginationVersion = "V-R-en";

function arg(name) {
    return app.scriptArgs.getValue(name);
}
// The first line of a text file.
function firstLine(path) {
    var file = new File(path);
    if (!file.open("r")) throw new Error("cannot read " + path);
    var text = file.read();
    file.close();
    return text.split(/\r?\n/)[0];
}
function step(title) {
    $.writeln("");
    $.writeln("== " + title);
}
function leftOut(what) {
    $.writeln("left out: " + what);
}
function offers(object, method) {
    return object !== undefined && object !== null && typeof object[method] === "function";
}

// The bytes of a Base64 text, one character per byte, as a binary file takes them.
function fromBase64(text) {
    var alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    var bytes = [], bits = 0, value = 0;
    for (var i = 0; i < text.length; i++) {
        var digit = alphabet.indexOf(text.charAt(i));
        if (digit < 0) continue;  // padding and line breaks
        value = (value << 6) | digit;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push(String.fromCharCode((value >> bits) & 0xFF));
        }
    }
    return bytes.join("");
}

var vorn = app.vornLogicPlugin;
if (!vorn) throw new Error("the logic plug-in offers no app.vornLogicPlugin to scripts");

step("Log-in");
vorn.loadPreferences("Local_HOME_config");
if (!vorn.connectToDatabase(arg("server"), arg("user"), firstLine(arg("passwordFile"))))
    throw new Error("log-in to " + arg("server") + " as " + arg("user") + " failed");
$.writeln("logged in to " + arg("server") + " as " + arg("user"));

step("Document from the planned page \"12\"");
if (!offers(vorn, "createDocumentFromPlan")) throw new Error("the plug-in offers no createDocumentFromPlan");
var doc = vorn.createDocumentFromPlan(kContext, kWorkspace, kPlannedPage, kPlannedPageType, kPlanVersion);
if (!doc) throw new Error("no document was built from the planned page " + kPlannedPage);
$.writeln("built \"" + doc.name + "\" with " + doc.pages.count() + " page(s)");

step("Products placed");
var page = doc.pages.item(0);
if (offers(page, "xmlAction")) {
    // The plan's cells fill the page: one request low in its last column, so that the products
    // flow on to the next page's first column, one below the other. The plan's version, whose
    // layers are the template's own (a version mapping other layers copies nothing).
    var products = ["P-100", "P-200"];
    var request = "<placedata x=\"360\" y=\"700\" multiplacegap=\"12\" versionid=\"" + kPlanVersion + "\">";
    for (var p = 0; p < products.length; p++)
        request += "<objectplace><objectref O=\"" + products[p] + "\" OT=\"Product\"/></objectplace>";
    var reply = page.xmlAction(request + "</placedata>");
    $.writeln(products.join(" and ") + (reply ? " placed; the document has " + doc.pages.count() + " page(s)" : " not placed"));
} else {
    leftOut("placing with the page's xmlAction (pages have no script methods yet)");
}

step("Section " + kPaginatedSection + " paginated");
var paginated = vorn.xmlAction("<autopage2 V=\"" + kPaginationVersion + "\" processInternalID=\"demo\"><mount sectionID=\"" +
                               kPaginatedSection + "\"/></autopage2>");
if (paginated === "Action not mapped")
    leftOut("the \"autopage2\" action (the pagination run is not wired into the XML actions yet)");
else
    $.writeln(paginated);

step("Saved to the server");
var saved = doc.xmlAction("<saveDocumentToDB sectionID=\"" + kSection + "\" dataChoice=\"3\" contextID=\"" + kContext + "\"/>");
$.writeln(saved);
if (saved !== "OK") throw new Error("the save failed: " + saved);

step("PDF of the pages");
if (offers(doc, "exportPDF")) {
    var file = new File(arg("out") + "/catalogue.pdf");
    file.encoding = "BINARY";
    if (!file.open("w")) throw new Error("cannot write " + file.fsName);
    file.write(fromBase64(doc.exportPDF("")));  // no preset: the session's settings
    file.close();
    $.writeln("written to " + file.fsName);
} else {
    leftOut("the PDF (the document's export method is not offered yet)");
}

doc.close(SaveOptions.NO);
"done";
