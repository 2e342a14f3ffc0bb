// Implementations of XML elements, tags and the document's XML structure.
#include "CPMUnknown.h"
#include "IDataBase.h"
#include "FileChecks.h"
#include "IXMLElement.h"
#include "IXMLStructure.h"
#include "JournalChange.h"
#include "PlugInRegistration.h"
#include "PropertySet.h"
#include "ValueImpls.h"
#include "XMLContentIndex.h"

#include <algorithm>
#include <optional>

namespace {

// Holds the persistent XML structure: elements linked by parent and child UIDs, the document's
// root, backing store and tags, and the tag names. Setters record a change for undo before making
// it, either through PreDirty or SetPersistent or, for attributes and children, as a small
// reported inverse. Properties handles both reading and writing of the fields. An element also
// claims its content in the database's index, so its claim must be withdrawn while the old kind
// and content are still in place and made again once the new ones are set.
class CXMLElement : public CPMUnknown<IXMLElement> {
public:
    explicit CXMLElement(Boss* boss) : CPMUnknown<IXMLElement>(boss) {}
    // Withdraws the claim with the object, or the index would go on naming an element that is
    // gone.
    ~CXMLElement() override { unindex(); }
    UID GetTagUID() const override { return tag_; }
    void SetTagUID(UID tag) override { SetPersistent(tag_, tag); }
    const Attributes& GetAttributes() const override { return attributes_; }
    // Reported with the value it replaces: a snapshot (twice, before and at the next step boundary)
    // would copy the whole element for each attribute a command sets.
    void SetAttribute(const std::u16string& name, const std::u16string& value) override {
        auto it = attributes_.find(name);
        // Nothing to do when removing an absent attribute or storing the value already there, so
        // no undo entry is made. Past this line an empty value means the attribute exists, which
        // makes the erase by iterator below valid.
        if (value.empty() ? it == attributes_.end() : it != attributes_.end() && it->second == value) return;
        // Left empty when the attribute is new, which tells the undo to erase it, not to restore a
        // value.
        std::optional<std::u16string> before;
        if (it != attributes_.end()) before = it->second;
        // The heap memory of the captured strings, reported with the change because the size of
        // the closure does not show it.
        const size_t heapBytes = (name.capacity() + (before ? before->capacity() : 0)) * sizeof(char16_t);
        ReportChange(MakeJournalChange<CXMLElement>(
            [name, before = std::move(before)](CXMLElement& element) {
                if (before)
                    element.attributes_[name] = *before;
                else
                    element.attributes_.erase(name);
            },
            heapBytes));
        if (value.empty())
            attributes_.erase(it);
        else
            attributes_[name] = value;
    }
    UID GetParentUID() const override { return parent_; }
    void SetParentUID(UID parent) override { SetPersistent(parent_, parent); }
    int32_t GetChildCount() const override { return static_cast<int32_t>(children_.size()); }
    UID GetNthChildUID(int32_t index) const override {
        return index >= 0 && static_cast<size_t>(index) < children_.size() ? children_[static_cast<size_t>(index)]
                                                                           : kInvalidUID;
    }
    // The root element's children grow with the document: their edits are reported, not snapshot.
    void InsertChild(UID child, int32_t index) override {
        // Worked out once, before the insertion, so the undo and the insertion use the same
        // position.
        const size_t position = UIDInsertPosition(children_, index);
        ReportChange(UndoUIDInsert(&CXMLElement::children_, position));
        children_.insert(children_.begin() + static_cast<ptrdiff_t>(position), child);
    }
    void RemoveChild(UID child) override {
        // The undo needs the places of all occurrences, and they can only be found before the
        // erase: removing 5 from {5, 7, 5} records 0 and 2 and leaves {7}.
        std::vector<size_t> positions = UIDPositions(children_, child);
        if (positions.empty()) return;
        ReportChange(UndoUIDRemove(&CXMLElement::children_, child, std::move(positions)));
        std::erase(children_, child);
    }
    ContentKind GetContentKind() const override { return kind_; }
    UID GetContentUID() const override { return content_; }
    void SetContent(ContentKind kind, UID content) override {
        if (kind == kind_ && content == content_) return;
        PreDirty();
        // Must run before the assignments: the claim is looked up by the current kind and content,
        // and with the new ones it would miss the old entry and leave it behind.
        unindex();
        kind_ = kind;
        content_ = content;
        index();
    }
    void Properties(PropertySet& p) {
        // Reading can overwrite an element already in use, so its old claim goes before any field
        // changes; the matching index call comes last, when kind and UID are both read.
        if (p.IsReading()) unindex();
        p.Value("tag", tag_);
        // Copied into a vector because a map's keys are const and cannot be read into. When
        // writing, the map's order gives the attributes sorted by name.
        std::vector<std::pair<std::u16string, std::u16string>> attributes(attributes_.begin(), attributes_.end());
        p.List("attribute", attributes, [](PropertySet& a, std::pair<std::u16string, std::u16string>& entry) {
            a.Value("name", entry.first);
            a.Value("value", entry.second);
        });
        if (p.IsReading()) attributes_ = Attributes(attributes.begin(), attributes.end());
        p.Value("parent", parent_);
        p.Value("children", children_);
        p.CheckInDocument("children", [this](const IDataBase& db) {
            return FileChecks::ChildrenOf<IXMLElement>(db, IID_IXMLELEMENT, GetBoss()->GetUID(), children_);
        });
        p.CheckInDocument("parent", [this](const IDataBase& db) {
            return FileChecks::ReachesTheTop<IXMLElement>(db, IID_IXMLELEMENT, GetBoss()->GetUID());
        });
        int32_t kind = kind_;
        p.Value("content", kind);
        // A stored number outside the enum, such as 7, becomes kNoContent, so no invalid enum
        // value gets into kind_. When writing, the value comes back unchanged.
        kind_ = kind >= kNoContent && kind <= kTextRange ? static_cast<ContentKind>(kind) : kNoContent;
        p.Value("contentUID", content_);
        if (p.IsReading()) index();
    }

private:
    // The database's index of elements by content, when this element's content belongs in it.
    XMLContentIndex* contentIndex() const {
        // A text range names its story as content, so indexing it would make it pass for the
        // element of the whole story. Bosses of other classes that carry this implementation stay
        // out as well.
        if (kind_ == kTextRange || content_ == kInvalidUID || GetBoss()->GetClass() != kXMLElementBoss) return nullptr;
        IDataBase* db = GetBoss()->GetDataBase();
        return db ? &db->GetXMLContentIndex() : nullptr;
    }
    void index() {
        if (XMLContentIndex* contents = contentIndex()) contents->Add(content_, GetBoss()->GetUID());
    }
    void unindex() {
        if (XMLContentIndex* contents = contentIndex()) contents->Remove(content_, GetBoss()->GetUID());
    }

    UID tag_ = kInvalidUID;
    Attributes attributes_;
    UID parent_ = kInvalidUID;
    std::vector<UID> children_;
    ContentKind kind_ = kNoContent;
    UID content_ = kInvalidUID;
};
CREATE_HOST_PERSIST_PMINTERFACE(CXMLElement, kXMLElementImpl);

class CXMLStructure : public CPMUnknown<IXMLStructure> {
public:
    explicit CXMLStructure(Boss* boss) : CPMUnknown<IXMLStructure>(boss) {}
    UID GetRootElementUID() const override { return root_; }
    UID GetBackingStoreUID() const override { return backingStore_; }
    void SetUp(UID root, UID backingStore) override {
        // Called once before both assignments, so root and backing store are undone together.
        PreDirty();
        root_ = root;
        backingStore_ = backingStore;
    }
    const std::vector<UID>& GetTags() const override { return tags_; }
    void AddTag(UID tag) override {
        PreDirty();
        // Tags keep the order in which they were added; a UID added twice is listed twice.
        tags_.push_back(tag);
    }
    void Properties(PropertySet& p) {
        p.Value("root", root_);
        p.Value("backingStore", backingStore_);
        p.Value("tags", tags_);
    }

private:
    UID root_ = kInvalidUID;
    UID backingStore_ = kInvalidUID;
    std::vector<UID> tags_;
};
CREATE_HOST_PERSIST_PMINTERFACE(CXMLStructure, kXMLStructureImpl);

class CXMLTag : public ValueImpl<IXMLTag, std::u16string> {
public:
    using ValueImpl::ValueImpl;
    std::u16string GetName() const override { return value_; }
    void SetName(const std::u16string& name) override { set(name); }
    void Properties(PropertySet& p) { p.Value("name", value_); }
};
CREATE_HOST_PERSIST_PMINTERFACE(CXMLTag, kXMLTagImpl);

}  // namespace
