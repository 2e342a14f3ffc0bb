#pragma once
// The place entry of the XML action interface: the one way a place request from outside the
// document model (drag and drop, a script's "placedata", a replayed recording) reaches the
// placement engines. It records the request while message recording is on, hands a module object
// to automatic pagination as a one-object run at the drop position, and places everything else
// through the place handlers.
//
//     dtpXMLPlaceEntry::install();   // at start-up
//     while (ok && request.currentItem < request.placeItems.size())
//         ok = dtpXMLActionHandler::getInstance()->performPlace(document, request, layer);

#include "dtpXMLActionHandler.h"

class dtpObjectDetail;
class dtpVORNObjectRef;

class dtpXMLPlaceEntry : public dtpXMLActionHandler {
public:
    static void install();

    // Places from the current item on; a module object consumes exactly one item and answers
    // whether the pagination run mounted anything.
    bool performPlace(dtpDocument& document, dtpPlaceData& request, const std::u16string& layerName) override;

private:
    static void recordPlace(dtpDocument& document, const dtpPlaceData& request);
    static bool placeModule(dtpDocument& document, dtpPlaceData& request, const dtpVORNObjectRef& module);
};
