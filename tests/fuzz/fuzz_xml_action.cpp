// Fuzz target: a global XML action as a script or a server job sends it, without a server (every
// server call fails at once). A log-in is left out: it would reach for the address it names.
#include "FuzzLogic.h"
#include "FuzzTarget.h"

#include "dtpXMLActionHandler.h"
#include "dtpXMLElement.h"

VORN_FUZZ_TARGET(xml_action) {
    FuzzLogicHost();
    const std::u16string text = FuzzText(data, size);
    dtpXMLElement root;
    root.startTagFromString(text);
    if (root.name == u"connectToDatabase") return;
    (void)dtpXMLActionHandler::perform(text);
}
