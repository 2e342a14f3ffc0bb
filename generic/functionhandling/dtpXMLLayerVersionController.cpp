// The "layerMapping" action over a document and the server's version services.
#include "dtpXMLLayerVersionController.h"

#include "dtpDBInterface.h"
#include "dtpDocument.h"
#include "dtpLayerVersionController.h"
#include "dtpLog.h"
#include "dtpObjectDetailRequest.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpVersionInterface.h"
#include "dtpXMLElement.h"

dtpXMLLayerVersionController& dtpXMLLayerVersionController::getInstance() {
    static dtpXMLLayerVersionController instance;
    return instance;
}

bool dtpXMLLayerVersionController::canUpdateLayer(const std::u16string& layerName) {
    return fDocument && fDocument->canCreateOnLayer(layerName, false);
}

dtpLayerVersionMap dtpXMLLayerVersionController::getLayerMap() {
    return fDocument ? fDocument->getMountedLayerVersionData() : dtpLayerVersionMap{};
}

std::vector<std::vector<dtpObjectDetail>> dtpXMLLayerVersionController::getPathsToObject(const dtpContextID& context,
                                                                                        const dtpVORNObjectRef& object) {
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!retrieval) return {};
    // A failed fetch leaves the layer without a version, as a version without paths does.
    return retrieval
        ->getPathsToObject(dtpObjectDetailRequest(dtpDBInterface::getMainWorkspaceID(), context, object, context, u"", u""))
        .value;
}

dtpVersionDetail dtpXMLLayerVersionController::getVersionDetail(const std::u16string& versionID) {
    dtpVersionInterface* versions = dtpVersionInterface::getInstance();
    return versions && !versionID.empty() ? versions->getVersionDetail(versionID) : dtpVersionDetail{};
}

int32_t dtpXMLLayerVersionController::getUpdateMode(const dtpXMLElement& request) {
    const bool update = !request.hasAttribute(u"updatePlacedValues") || request.getBoolAttribute(u"updatePlacedValues");
    return !update ? 2 : request.getBoolAttribute(u"keepMatching") ? 1 : 0;
}

dtpLayerVersionMap dtpXMLLayerVersionController::requestedChanges(const std::u16string& request, uint64_t contentStart,
                                                                 uint64_t contentLength) {
    dtpLayerVersionMap changes;
    const std::u16string content = request.substr(contentStart, contentLength);
    uint64_t position = 0;
    for (std::u16string text; !(text = dtpXMLElement::getNextElementText(content, position)).empty();
         position += text.size()) {
        dtpXMLElement child;
        child.startTagFromString(text.substr(0, text.find(u'>') + 1));
        const std::u16string& name = child.getAttribute(u"name");
        const std::u16string& versionID = child.getAttribute(u"versionID");
        const dtpWorkspaceID workspace(child.getAttribute(u"workspaceID"));
        size_t row = 0;
        while (row < dtpLayerVersionController::getLayerCount() && dtpLayerVersionController::getLayer(row).name != name)
            ++row;
        if (row == dtpLayerVersionController::getLayerCount() || versionID.empty()) continue;
        const dtpVersionDetail detail = getVersionDetail(versionID);
        if (detail.versionID.empty()) {
            DTP_ERROR_MESSAGE("Problem with versionID %ls", versionID.c_str());
            continue;
        }
        const dtpLayerVersionController::Layer& layer = dtpLayerVersionController::getLayer(row);
        dtpLayerVersion change;
        change.versionID = layer.version.objectRef.objectID;
        change.contextID = layer.contextID;
        change.workspaceID = layer.workspaceID;
        bool changed = false;
        if (versionID != change.versionID) {
            change.versionID = versionID;
            change.contextID = detail.context;
            change.workspaceID = detail.workspace;
            changed = true;
        }
        if (!workspace.isEmpty() && workspace != change.workspaceID) {
            change.workspaceID = workspace;
            changed = true;
        }
        if (child.getBoolAttribute(u"contextOverride") && layer.contextOverride) {
            change.clearContext = true;
            changes.insert_or_assign(name, change);
        } else if (changed) {
            changes.insert_or_assign(name, change);
        }
    }
    return changes;
}

std::u16string& dtpXMLLayerVersionController::perform(std::u16string& reply, dtpDocument* document,
                                                     const std::u16string& request) {
    fDocument = document;
    dtpLayerVersionController::refresh(*this);
    const size_t last = request.find_last_not_of(u" \t\r\n");
    const std::u16string text = last == std::u16string::npos ? std::u16string() : request.substr(0, last + 1);
    dtpXMLElement element;
    element.startTagFromString(text);
    if (element.getBoolAttribute(u"apply") && element.contentEnd > element.contentStart) {
        const dtpLayerVersionMap changes =
            requestedChanges(text, static_cast<uint64_t>(element.contentStart),
                             static_cast<uint64_t>(element.contentEnd - element.contentStart));
        if (!changes.empty() && fDocument) {
            fDocument->applyLayerVersions(changes, element.getBoolAttribute(u"tryTable"), getUpdateMode(element), false);
            dtpLayerVersionController::refresh(*this);
        }
    }
    fDocument = nullptr;

    element.setName(u"layerMapping", true);
    element.setAttribute(u"publicationName", dtpLayerVersionController::getPublicationName());
    reply = element.toString(dtpXMLElement::kStartTag);
    for (size_t i = 0; i < dtpLayerVersionController::getLayerCount(); ++i) {
        const dtpLayerVersionController::Layer& layer = dtpLayerVersionController::getLayer(i);
        dtpXMLElement row;
        row.setName(u"layer", true);
        row.setAttribute(u"name", layer.name);
        row.setAttribute(u"versionID", layer.version.objectRef.objectID);
        row.setAttribute(u"contextID", layer.contextID.id);
        row.setAttribute(u"workspaceID", layer.workspaceID.id);
        row.setBoolAttribute(u"contextOverride", layer.contextOverride);
        row.setBoolAttribute(u"locked", layer.locked);
        reply += row.toString(dtpXMLElement::kSingleTag) + u"\n";
    }
    reply += element.toString(dtpXMLElement::kEndTag);
    return reply;
}
