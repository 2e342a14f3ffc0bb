#pragma once
// The document action "layerMapping": reports each layer of the document with the version, context
// and workspace it shows and the publication of those versions; with apply="1" first switches the
// layers its children name to other versions or workspaces (or drops their context override) and
// updates what is placed on them.
//
//   <layerMapping apply="1" updatePlacedValues="1"><layer name="Text DE" versionID="V-2"/></layerMapping>
//   -> <layerMapping publicationName="Catalogue"><layer name="Text DE" versionID="V-2" .../>\n</layerMapping>

#include "dtpLayerVersionInit.h"

#include <string>

class dtpDocument;
class dtpXMLElement;

class dtpXMLLayerVersionController : public dtpLayerVersionInit {
public:
    static const char16_t* getActionName() { return u"layerMapping"; }
    // The one controller the document dispatcher calls.
    static dtpXMLLayerVersionController& getInstance();
    std::u16string& perform(std::u16string& reply, dtpDocument* document, const std::u16string& request);
    // How the document applies the changes the request asks for: switching alone (2, with
    // updatePlacedValues="0"), keeping values that already match (1, keepMatching="1"), or updating
    // them (0).
    static int32_t getUpdateMode(const dtpXMLElement& request);

    bool canUpdateLayer(const std::u16string& layerName) override;
    dtpLayerVersionMap getLayerMap() override;
    std::vector<std::vector<dtpObjectDetail>> getPathsToObject(const dtpContextID& context,
                                                               const dtpVORNObjectRef& object) override;
    dtpVersionDetail getVersionDetail(const std::u16string& versionID) override;

private:
    // The changes the request's children ask for, by layer name.
    dtpLayerVersionMap requestedChanges(const std::u16string& request, uint64_t contentStart, uint64_t contentLength);

    dtpDocument* fDocument = nullptr;  // only while perform runs
};
