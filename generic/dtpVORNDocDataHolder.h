#pragma once
// The persistent data of one document, "VORNDOCDATA": the server context, workspace, object and
// parent object it belongs to, its version and kind, the line styles of its tables, the size
// limits of a product template and the versions used in it. Both plug-ins fill it with their
// own build of this header: the member order is a contract.

#include "dtpContextID.h"
#include "dtpLineStyleMap.h"
#include "dtpVORNObjectRef.h"
#include "dtpWorkspaceID.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

class dtpXMLElement;

class dtpVORNDocDataHolder {
public:
    // Document kinds (DL) of the save dialog; 1, 4, 6 and 7 are templates.
    enum DocumentKind : int32_t {
        kNoKind = 0,
        kProductTemplate = 1,
        kPageData = 2,
        kDocumentAndPageData = 3,
        kPageTemplate = 4,
        kPublicationTemplate = 6,
        kPriceTemplate = 7
    };

    bool hasTemplateSize = false;
    dtpContextID context;
    dtpWorkspaceID workspace;
    dtpVORNObjectRef object;
    dtpVORNObjectRef parentObject;
    std::u16string version;
    int32_t documentKind = kNoKind;
    int32_t si = 0;
    double minWidth = 0.0;
    double maxWidth = 0.0;
    double minHeight = 0.0;
    double maxHeight = 0.0;
    dtpLineStyleMap lineStyles;
    // In order, duplicates kept.
    std::vector<std::u16string> versions;

    bool operator==(const dtpVORNDocDataHolder& other) const;

    bool hasProductTemplateSize() const { return hasTemplateSize && documentKind == kProductTemplate; }
    void setProductTemplateSize(double minimumWidth, double maximumWidth, double minimumHeight, double maximumHeight);

    // Replaces the content from a VORNDOCDATA text. The template sizes are read only for a
    // product template that stores one of them; otherwise they keep their values.
    void fromString(const std::u16string& text);
    // The element without its version children.
    dtpXMLElement toXML() const;
    // Start tag, line feed, one tab-indented "VERS" line per version, end tag.
    std::u16string toString() const;
    // The same tags as UTF-8 without line breaks.
    void writeTo(std::ostream& out) const;
};
