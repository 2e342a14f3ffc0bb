#pragma once
// A reference to one server object: its object identifier and object type identifier.
// A plain value without virtual operations; ordered by identifier, then type, in UTF-16
// code-unit order. The factory keeps the type texts of the references the system makes itself.

#include <compare>
#include <cstdint>
#include <string>

class dtpAttribID;
class dtpXMLElement;

class dtpVORNObjectRef {
public:
    dtpVORNObjectRef() = default;
    dtpVORNObjectRef(const std::u16string& object, const std::u16string& objectType)
        : objectID(object), objectTypeID(objectType) {}
    // Reads the element form "objectref" (O, OT); an element of any other name gives an empty reference.
    explicit dtpVORNObjectRef(const dtpXMLElement& element);

    // -1, 0 or 1.
    static int compare(const dtpVORNObjectRef& a, const dtpVORNObjectRef& b);
    // True when either part is empty: a type-only reference names no object.
    bool isEmpty() const { return objectID.empty() || objectTypeID.empty(); }
    // The element form; an empty part leaves its attribute out.
    dtpXMLElement toXMLElement() const;

    friend bool operator==(const dtpVORNObjectRef& a, const dtpVORNObjectRef& b) { return compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const dtpVORNObjectRef& a, const dtpVORNObjectRef& b) {
        return compare(a, b) <=> 0;
    }

    class Factory {
    public:
        // kind 0 an asset, 1 a document, 2 a planned page; any other kind is reported and gives
        // an empty reference.
        static dtpVORNObjectRef createAssetObjectRef(const std::u16string& object, int32_t kind);
        static dtpVORNObjectRef createAttributeRef(const dtpAttribID& attribute);
        static dtpVORNObjectRef createCellOfferRef(const std::u16string& object);
        static dtpVORNObjectRef createCellTextRef(const std::u16string& object);
        static dtpVORNObjectRef createFurnitureRef();
        static dtpVORNObjectRef createPlanNoteRef(const std::u16string& object);
        static dtpVORNObjectRef createPlannedPageRef(const std::u16string& object);
        static dtpVORNObjectRef createPublicationRef(const std::u16string& object);
        static dtpVORNObjectRef createPublicationGroupRef(const std::u16string& object);
        static dtpVORNObjectRef createPublicationSectionRef(const std::u16string& object);
        static dtpVORNObjectRef createVersionRef(const std::u16string& object);
        // Kinds of document rather than objects: the object identifier stays empty.
        static dtpVORNObjectRef createInDesignDocumentTypeRef();
        static dtpVORNObjectRef createPageTemplateTypeRef();
        static dtpVORNObjectRef createPriceTemplateTypeRef();
        static dtpVORNObjectRef createMasterDocumentTypeRef();
        static dtpVORNObjectRef createProductTemplateTypeRef();
    };

    std::u16string objectID;
    std::u16string objectTypeID;
};
