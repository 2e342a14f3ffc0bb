#pragma once
// The selection of a context over layout (page items), text (a range of a story) and table (a block
// of cells). Its concrete selections, one boss per kind, carry the targets and the concrete suites;
// the abstract selection (this boss) carries the suites that combine them. Selection changes are
// not commands: they make no undo steps.

#include "IPMUnknown.h"
#include "SelectionIDs.h"
#include "UIDRef.h"

#include <vector>

class ActiveSelectionObserver;

// A block of table cells: rows top..bottom-1, columns left..right-1.
struct GridArea {
    int32_t top = 0;
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;
    bool IsEmpty() const { return bottom <= top || right <= left; }
    bool operator==(const GridArea&) const = default;
};

class ISelectionManager : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISELECTIONMANAGER.value };
    enum Kind : int32_t { kLayout = 0, kTable = 1, kText = 2 };
    // The kinds present, in this order: layout, table, text. Text inside a table cell is both.
    virtual std::vector<Kind> KindsPresent() const = 0;
    // The concrete selection boss of the kind (not counted); null when the kind is absent.
    virtual IPMUnknown* GetConcreteSelection(Kind kind) const = 0;
    virtual void DeselectAll() = 0;

    // What the concrete selections read. Items deleted or of a closed document are left out.
    virtual UIDList GetSelectedItems() const = 0;
    virtual void SelectItems(const UIDList& items, bool addToSelection) = 0;
    // The text range; a null story when none.
    virtual UIDRef GetTextStory() const = 0;
    virtual int32_t GetTextStart() const = 0;
    virtual int32_t GetTextEnd() const = 0;
    virtual void SelectText(const UIDRef& story, int32_t start, int32_t end) = 0;
    // The table of the selected cells, or of the cell that holds the text range; null when none.
    virtual UIDRef GetTable() const = 0;
    virtual GridArea GetCells() const = 0;
    virtual void SelectCells(const UIDRef& table, const GridArea& cells) = 0;

    // Told once after each change of the selection or of an attribute of what is selected.
    virtual void AddObserver(ActiveSelectionObserver* observer) = 0;
    virtual void RemoveObserver(ActiveSelectionObserver* observer) = 0;
    // An attribute of what is selected changed (the extensions and observers hear of it).
    virtual void AttributeChanged() = 0;
};

// An observer of the active selection.
class ActiveSelectionObserver {
public:
    virtual ~ActiveSelectionObserver() = default;
    enum Change : int32_t { kSelectionChanged = 0, kAttributeChanged = 1 };
    virtual void HandleSelectionUpdate(Change change) = 0;
};
