#pragma once
// The full key of one attribute value on the server. The plain attribute identifier is not
// enough: the same attribute can be asked for with a price number, through a transformation,
// through a reference type (narrowed by a node filter) or one particular reference and its
// target, as a term item, in a value mode, or as part of a composite attribute.
// Written into persistent records as the XML codes A PN TN SR NF AR TO TOT TP VM CAT CAO.
// The member order is part of the record layout the two plug-ins share.

#include "dtpDB_ID.h"
#include "dtpTransformation.h"
#include "dtpVORNObjectRef.h"

#include <cstdint>
#include <string>

class dtpXMLElement;

class dtpAttribID : public dtpDB_ID {
public:
    // A reference type (SR) through which the value is reached, narrowed by a node filter (NF).
    class SourceRefID : public dtpDB_ID {
    public:
        SourceRefID() = default;
        explicit SourceRefID(const std::u16string& refType, const std::u16string& filter = std::u16string())
            : dtpDB_ID(refType), nodeFilter(filter) {}
        SourceRefID(const SourceRefID&) = default;
        SourceRefID(SourceRefID&&) noexcept = default;
        SourceRefID& operator=(const SourceRefID&) = default;
        SourceRefID& operator=(SourceRefID&&) noexcept = default;
        ~SourceRefID() override = default;

        // Against another source reference: compareTo. Against any other class: a fixed,
        // non-zero order by run-time type, logged as a debug line.
        int compare(const dtpDB_ID& other) const override;
        // Reference type, then node filter. (clear is inherited: the node filter stays.)
        int compareTo(const SourceRefID& other) const;

        std::u16string nodeFilter;
    };

    // One particular reference (AR) and its target object (TO, TOT).
    class AttributeRefID : public dtpDB_ID {
    public:
        AttributeRefID() = default;
        explicit AttributeRefID(const std::u16string& reference, const dtpVORNObjectRef& targetRef = dtpVORNObjectRef())
            : dtpDB_ID(reference), target(targetRef) {}
        AttributeRefID(const AttributeRefID&) = default;
        AttributeRefID(AttributeRefID&&) noexcept = default;
        AttributeRefID& operator=(const AttributeRefID&) = default;
        AttributeRefID& operator=(AttributeRefID&&) noexcept = default;
        ~AttributeRefID() override = default;

        int compare(const dtpDB_ID& other) const override;
        void clear() override;
        // Reference identifier, then the target's object identifier, then its type.
        int compareTo(const AttributeRefID& other) const;

        dtpVORNObjectRef target;
    };

    dtpAttribID() = default;
    explicit dtpAttribID(const std::u16string& attribute) : dtpDB_ID(attribute) {}
    dtpAttribID(const std::u16string& attribute, int32_t price, const dtpTransformation::ID& transform)
        : dtpDB_ID(attribute), priceNumber(price), transformation(transform) {}
    // Reads the twelve codes; absent or malformed attributes read as empty and 0.
    explicit dtpAttribID(const dtpXMLElement& element);
    dtpAttribID(const dtpAttribID&) = default;
    dtpAttribID(dtpAttribID&&) noexcept = default;
    dtpAttribID& operator=(const dtpAttribID&) = default;
    dtpAttribID& operator=(dtpAttribID&&) noexcept = default;
    ~dtpAttribID() override = default;

    // Against another attribute identifier: compareTo. Against any other class: a fixed,
    // non-zero order by run-time type.
    int compare(const dtpDB_ID& other) const override;
    // Empties the identifier, transformation, reference type, attribute reference, term item
    // and composite parts; the price number, value mode and node filter keep their values.
    void clear() override;

    // The full ordering, part by part in member order; -1, 0 or 1.
    int compareTo(const dtpAttribID& other) const;
    // True when no part besides the identifier text is set.
    bool compareToPlain() const;

    // Writes all twelve codes onto the element; an empty or 0 part removes its attribute.
    void writeAttributes(dtpXMLElement& element) const;
    // The codes AR, TO, TOT, TP, VM, CAT and CAO alone. Records that write the identifier,
    // price number, transformation and source reference under codes of their own use these
    // for the remaining parts, so that no part is lost.
    void writeExtendedAttributes(dtpXMLElement& element) const;
    void readExtendedAttributes(const dtpXMLElement& element);

    // One line for logs and text keys: "(1)" id, ", (2)" price number, ... ", (9)" composite object.
    std::u16string toString() const;

    void setSourceRefID(const std::u16string& refType, const std::u16string& filter);
    // Sets the reference identifier with an empty target.
    void setAttributeRefID(const std::u16string& reference);
    // Drops the pseudo reference type that asks for children; the node filter stays.
    void clearPseudoChildren();

    // Derived copies.
    static dtpAttribID withoutPriceNumber(const dtpAttribID& a);
    static dtpAttribID withoutAttributeRef(const dtpAttribID& a);
    static dtpAttribID withoutSourceRef(const dtpAttribID& a);
    // The key under which update options select attributes: identifier, term item and the
    // reference identifier (without target; the template-section pseudo reference is dropped).
    static dtpAttribID selectionKey(const dtpAttribID& a);
    // The key under which a transformation list or check is kept: the identifier with price number
    // 0 and any price part (TP) as 1, since every price part shares one list and one validity.
    static dtpAttribID transformationKey(const dtpAttribID& a);
    static dtpAttribID assetContentID(const SourceRefID& source = SourceRefID());
    // Asks for the children reached under a node filter.
    static dtpAttribID pseudoChildrenID(const std::u16string& filter);

    // Pseudo attribute identifiers: values the system produces itself.
    static dtpAttribID pseudoAttrValueID();
    static dtpAttribID pseudoExportDataID();
    static dtpAttribID pseudoKeyletterID();
    static dtpAttribID pseudoObjectID();
    static dtpAttribID pseudoObjectNameID();
    static dtpAttribID pseudoTableTextID();
    static dtpAttribID pseudoVariantInfoID();
    static dtpAttribID publicationMasterDocumentID();
    static dtpAttribID pageNumberID();
    static dtpAttribID pageNumberPrefixID();
    static dtpAttribID pageSpaceDataID();
    static dtpAttribID pageTemplateDataID();
    static dtpAttribID publicationPageWidthID();
    static dtpAttribID publicationPageHeightID();
    static dtpAttribID documentSpreadCountID();
    static dtpAttribID prodTemplateMinWidthID();
    static dtpAttribID prodTemplateMaxWidthID();
    static dtpAttribID prodTemplateMinHeightID();
    static dtpAttribID prodTemplateMaxHeightID();

    // The attribute reference that stands for the template section the reference lies in.
    static constexpr char16_t kTemplateSectionReferenceID[] = u"zorva.pseudoTemplateSectionReference";

    int32_t priceNumber = 0;
    dtpTransformation::ID transformation;
    SourceRefID sourceRef;
    AttributeRefID attributeRef;
    int32_t termItem = 0;
    int32_t valueMode = 0;
    std::u16string compositeAttributeType;
    std::u16string compositeAttributeObject;
};
