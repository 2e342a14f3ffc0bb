#pragma once
// Changes of a document's XML structure as undoable commands: a new element (with a page item or a
// story as its content, or none), moving an element under another parent, deleting an element with
// its children, and replacing an element's attributes or setting one of them. Each processes one
// command and answers its error code; the new element's UID comes back through the out argument.

#include "DocumentIDs.h"
#include "IPMUnknown.h"
#include "IXMLElement.h"
#include "UIDRef.h"

class IXMLElementCommands : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IXMLELEMENTCOMMANDS.value };
    // index -1 appends.
    virtual ErrorCode CreateElement(const UIDRef& parent, UID tag, IXMLElement::ContentKind kind, UID content,
                                    int32_t index, UID* created) = 0;
    virtual ErrorCode MoveElement(const UIDRef& element, UID parent, int32_t index) = 0;
    virtual ErrorCode DeleteElement(const UIDRef& element) = 0;
    virtual ErrorCode SetAttributes(const UIDRef& element, const IXMLElement::Attributes& attributes) = 0;
    // Creates or changes one attribute (an empty value removes it); fails for a name that is no
    // XML name.
    virtual ErrorCode SetAttribute(const UIDRef& element, const std::u16string& name, const std::u16string& value) = 0;
};

// The arguments of the XML element command.
class IXMLElementCmdData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IXMLELEMENTCMDDATA.value };
    enum Operation : int32_t { kCreate, kMove, kDelete, kSetAttributes, kSetAttribute };
    struct Settings {
        Operation operation = kCreate;
        UIDRef element;  // the element changed; for kCreate the parent
        UID tag = kInvalidUID;
        IXMLElement::ContentKind contentKind = IXMLElement::kNoContent;
        UID content = kInvalidUID;
        UID parent = kInvalidUID;  // kMove
        int32_t index = -1;
        IXMLElement::Attributes attributes;
    };
    virtual void Set(const Settings& settings) = 0;
    virtual const Settings& Get() const = 0;
};
