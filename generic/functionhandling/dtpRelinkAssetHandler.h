#pragma once
// Relinking a document's images to the server's files, and the process-wide state of a run: the
// asset objects not (yet) relinked and how many were. Image frames record into it while they
// relink; the run reports it as the reply of the XML action "relinkAssets" and to the user.

#include "dtpPageItemIterator.h"
#include "dtpVORNObjectRef.h"

#include <cstdint>
#include <mutex>
#include <set>
#include <string>

class dtpDocument;
class dtpPageItem;

class dtpRelinkAssetHandler {
public:
    static dtpRelinkAssetHandler& getInstance();

    // An object whose asset is not relinked yet; an empty reference is ignored.
    void addProblemObject(const dtpVORNObjectRef& object);
    // Counts one relinked object and takes it off the problems.
    void setObjectDone(const dtpVORNObjectRef& object);
    std::set<dtpVORNObjectRef> getProblemObjects() const;
    int32_t getDoneCount() const;
    // Starts a new relink run.
    void reset();

    static const char16_t* getActionName() { return u"relinkAssets"; }
    // Relinks the document's image items (with missingOnly only those with a file missing), tells
    // the user how many were relinked and which objects were not, and answers the reply element.
    const std::u16string& perform(std::u16string& reply, dtpDocument& document, bool missingOnly);
    void relinkItems(dtpPageItemIterator& items, bool missingOnly);
    // An image relinks itself, a table its cells' items, anything else its children.
    void relinkItem(dtpPageItem& item, bool missingOnly);

private:
    // Text and graphic frames and tables, into groups, master spreads included.
    static dtpPageItemIteratorOptions iteratorOptions();

    mutable std::mutex fLock;
    std::set<dtpVORNObjectRef> fProblems;
    int32_t fDone = 0;
};
