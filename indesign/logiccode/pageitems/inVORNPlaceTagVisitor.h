#pragma once
// The place tag and the walks over the place elements: every placement of a server object is
// recorded by one element tagged "VORNPLACE" directly under the document's root XML element, whose
// attributes are the place record and whose children point at the placed page items or stories.
// A visitor walks those elements, accepts some by their record and turns their content into page
// items. Visitors are built on the stack and used once.
//
//   MountedItemsBuilder builder(document, object);
//   builder.visitItems();
//   for (UID item : builder.items()) ...   // outermost groups or frames of the object's placements

#include "UIDRef.h"
#include "dtpObjectWriteDetail.h"
#include "dtpVORNObjectRef.h"
#include "dtpVORNPlaceDataHolder.h"

#include <set>
#include <string>
#include <vector>

class dtpPlaceData;

// The UID of the tag of that name in the database's tag list, created when missing; 0 on failure.
UID acquireTag(IDataBase* db, const std::u16string& name);

// What the walks and the document helper share about place elements.
class inVORNPlaceElements {
public:
    // The place record of the element's attributes.
    static dtpVORNPlaceDataHolder readRecord(const UIDRef& element);
    // Sets the record's attributes on the element, deleting those it lacks (one undoable command).
    static void writeRecord(const UIDRef& element, const dtpVORNPlaceDataHolder& record);
    // The page items a child element stands for: its page item, or the frames of its story (in thread
    // order); empty for other content.
    static std::vector<UID> contentItems(const UIDRef& child);
    // The page items a content stands for: a story's frames in thread order, else the content itself.
    static std::vector<UID> itemsOfContent(const UIDRef& content);
    // The last group above the frame, or the frame itself.
    static UID outermostGroup(IDataBase* db, UID frame);
    // The enclosing frame of the item; kInvalidUID when none.
    static UID enclosingFrame(IDataBase* db, UID item);
};

class AbstractPlaceTagVisitor {
public:
    // False when the walk was cut short by a broken element.
    bool visitItems();

protected:
    explicit AbstractPlaceTagVisitor(const UIDRef& document);
    ~AbstractPlaceTagVisitor() = default;
    virtual bool acceptElement(const UIDRef& element) = 0;
    virtual void processContent(const UIDRef& content, const UIDRef& placeElement) = 0;

    UIDRef fDocument;
    UID fPlaceTag;
};

// The outermost groups (or frames) of the placements of one object, or of all when the key is empty.
class MountedItemsBuilder : public AbstractPlaceTagVisitor {
public:
    MountedItemsBuilder(const UIDRef& document, const dtpVORNObjectRef& key);
    std::set<UID>& items() { return fItems; }

protected:
    bool acceptElement(const UIDRef& element) override;
    void processContent(const UIDRef& content, const UIDRef& placeElement) override;

    dtpVORNObjectRef fKey;
    std::set<UID> fItems;
};

// The items of the request's current object in the request's section when it has any there,
// otherwise in the first section met.
class MountedItemsBuilderPlaceData : public MountedItemsBuilder {
public:
    MountedItemsBuilderPlaceData(const UIDRef& document, const dtpPlaceData& request);

protected:
    bool acceptElement(const UIDRef& element) override;

private:
    const dtpPlaceData& fRequest;
    std::u16string fCurrentSection;
};

// The plan notes among the items of one page.
class AbstractPageNotePlaceTagVisitor : public AbstractPlaceTagVisitor {
protected:
    AbstractPageNotePlaceTagVisitor(const UIDRef& document, const std::set<UID>& pageItems);
    ~AbstractPageNotePlaceTagVisitor() = default;
    bool acceptElement(const UIDRef& element) override;
    void processContent(const UIDRef& content, const UIDRef& placeElement) override;
    virtual void processNoteItem(const UIDRef& item, const UIDRef& placeElement) = 0;

    dtpVORNObjectRef fKey;
    std::set<UID> fPageItems;
};

// The notes of the page whose status was set (SR 3 or 4), for the save to the server.
class NoteChangesVisitor : public AbstractPageNotePlaceTagVisitor {
public:
    NoteChangesVisitor(const UIDRef& document, const std::set<UID>& pageItems)
        : AbstractPageNotePlaceTagVisitor(document, pageItems) {}
    std::vector<dtpObjectWriteDetail::NoteSetting>& changes() { return fChanges; }

protected:
    void processNoteItem(const UIDRef& item, const UIDRef& placeElement) override;

private:
    std::vector<dtpObjectWriteDetail::NoteSetting> fChanges;
};

// Deletes the notes of the page that lie on the layer.
class NoteDeleteVisitor : public AbstractPageNotePlaceTagVisitor {
public:
    NoteDeleteVisitor(const UIDRef& document, const std::set<UID>& pageItems, const std::u16string& layerName);

protected:
    void processNoteItem(const UIDRef& item, const UIDRef& placeElement) override;

private:
    std::u16string fLayerName;
};
