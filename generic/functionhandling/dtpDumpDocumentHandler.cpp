// Verbatim text nodes of the document dump's element tree.
#include "dtpDumpDocumentHandler.h"

#include "dtpXMLElement.h"

void dtpDumpDocumentHandler::appendVerbatim(dtpXMLElement& parent, const std::u16string& text) {
    dtpXMLElement node;
    node.attributes[kVerbatim] = text;
    parent.addChild(node);
}

bool dtpDumpDocumentHandler::isVerbatim(const dtpXMLElement& element) {
    return element.name.empty() && element.hasAttribute(kVerbatim);
}
