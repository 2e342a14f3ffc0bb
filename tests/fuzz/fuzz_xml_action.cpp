// Fuzz target: a global XML action as a script or a server job sends it, without a server (every
// server call fails at once). Log-ins are left out (a connectToDatabase action, an autopage
// request's setup): they would reach for the address they name.
#include "FuzzLogic.h"
#include "FuzzTarget.h"

#include "dtpXMLActionHandler.h"
#include "dtpXMLElement.h"

VORN_FUZZ_TARGET(xml_action) {
    FuzzLogicHost();
    const std::u16string text = FuzzText(data, size);
    dtpXMLElement root;
    root.startTagFromString(text);
    if (root.name == u"connectToDatabase" || text.find(u"setup") != std::u16string::npos) return;
    (void)dtpXMLActionHandler::perform(text);
}
