// The selection of a context: the abstract selection (state, integrator target, the host's
// selection suites) and the concrete selections per kind with their targets and edit tests.
#include "CPMUnknown.h"
#include "DocumentModel.h"
#include "IDataBase.h"
#include "IItemLockData.h"
#include "ISelectionManager.h"
#include "ISelectionSuites.h"
#include "ISelectionTargets.h"
#include "ITableModel.h"
#include "ITextModel.h"
#include "ITextTarget.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "TableIDs.h"
#include "TableData.h"
#include "Tables.h"

#include <algorithm>
#include <array>

namespace {

// Keeps one selection as plain state (page items, a text range or table cells) and checks it
// against the database on each read, so deleted objects drop out without any notice. The suites
// filter or check their input and call the manager, whose setters run through change: it compares
// the state before and after, then tells the extensions and the observers. The concrete selection
// bosses are made on first use. Their targets and edit tests hold no selection of their own but
// read it back through the manager pointer they are given.
bool exists(const UIDRef& ref) {
    IDataBase* db = ref.GetDataBase();
    return db && ref.GetUID() != kInvalidUID && db->IsValidUID(ref.GetUID());
}

// What a concrete selection's interfaces read: the manager that made the boss.
class ConcreteSelectionPart {
public:
    virtual ~ConcreteSelectionPart() = default;
    void SetManager(ISelectionManager* manager) { manager_ = manager; }

protected:
    // Not counted: the manager owns the boss this part sits on, and a counted pointer back would
    // keep both alive. Null until SetManager is called, and the readers then answer as for an
    // empty selection.
    ISelectionManager* manager_ = nullptr;
};

class CSelectionManager : public CPMUnknown<ISelectionManager> {
public:
    using CPMUnknown::CPMUnknown;
    ~CSelectionManager() override {
        // Slots of kinds that were never used are null. Shutdown pairs with the Startup call in
        // concrete and has to come before Release, which may destroy the boss.
        for (Boss* concrete : concrete_)
            if (concrete) {
                InterfacePtr<ISelectionExtension> extension(concrete, IID_ISELECTIONEXTENSION);
                if (extension) extension->Shutdown();
                concrete->Release();
            }
    }

    std::vector<Kind> KindsPresent() const override {
        std::vector<Kind> kinds;
        if (!GetSelectedItems().IsEmpty()) kinds.push_back(kLayout);
        // GetTable falls back to the cell around the text, so a caret inside a cell gives table
        // and text. After SelectCells the story is null and the table comes alone.
        if (exists(GetTable())) kinds.push_back(kTable);
        if (exists(story_)) kinds.push_back(kText);
        return kinds;
    }
    IPMUnknown* GetConcreteSelection(Kind kind) const override {
        std::vector<Kind> kinds = KindsPresent();
        // The presence check comes first, so asking for an absent kind neither makes its boss nor
        // hands out one left from an earlier selection.
        return std::find(kinds.begin(), kinds.end(), kind) == kinds.end() ? nullptr : concrete(kind);
    }
    void DeselectAll() override {
        change([this] {
            items_ = UIDList();
            story_ = table_ = UIDRef::gNull;
            start_ = end_ = 0;
            cells_ = {};
        });
    }

    // Deleted items and those of a closed document are left out whenever the list is read.
    UIDList GetSelectedItems() const override {
        IDataBase* db = items_.GetDataBase();
        UIDList live(db);
        if (!db) return live;
        // Only the returned copy is filtered; items_ keeps its entries, and the order of selection
        // is preserved.
        for (int32_t i = 0; i < items_.Length(); ++i)
            if (db->IsValidUID(items_[i])) live.Append(items_[i]);
        return live;
    }
    void SelectItems(const UIDList& items, bool addToSelection) override {
        change([&] {
            // A list belongs to one database, so adding items of another document replaces the
            // selection instead of extending it.
            UIDList kept = addToSelection && items.GetDataBase() == items_.GetDataBase() ? GetSelectedItems()
                                                                                          : UIDList(items.GetDataBase());
            for (int32_t i = 0; i < items.Length(); ++i) {
                bool known = false;
                // The search covers items appended in this same loop, so repeats within the input
                // are dropped too. With 5 and 7 selected, adding 7, 9, 9 gives 5, 7, 9.
                for (int32_t k = 0; k < kept.Length() && !known; ++k) known = kept[k] == items[i];
                if (!known && exists(items.GetRef(i))) kept.Append(items[i]);
            }
            items_ = kept;
            // The old start_ and end_ may stay: without a story lastPosition is 0, so a leftover
            // range such as 4 to 8 reads as 0 to 0.
            story_ = table_ = UIDRef::gNull;
            cells_ = {};
        });
    }
    UIDRef GetTextStory() const override { return exists(story_) ? story_ : UIDRef::gNull; }
    // Clipped to the story as it is now (text may have been deleted since).
    int32_t GetTextStart() const override { return std::min(start_, lastPosition()); }
    int32_t GetTextEnd() const override { return std::min(end_, lastPosition()); }
    // Stores the range as given. SetTextSelection checks the bounds for its callers; a range that
    // reaches past the end is clipped by the getters.
    void SelectText(const UIDRef& story, int32_t start, int32_t end) override {
        change([&] {
            items_ = UIDList();
            story_ = story;
            start_ = start;
            end_ = end;
            table_ = UIDRef::gNull;
            cells_ = {};
        });
    }
    UIDRef GetTable() const override { return tableSelection().first; }
    GridArea GetCells() const override { return tableSelection().second; }
    void SelectCells(const UIDRef& table, const GridArea& cells) override {
        change([&] {
            items_ = UIDList();
            // With the story cleared, the text kind is absent and the table comes from table_
            // alone.
            story_ = UIDRef::gNull;
            start_ = end_ = 0;
            table_ = table;
            cells_ = cells;
        });
    }

    void AddObserver(ActiveSelectionObserver* observer) override {
        // Adding an observer twice still gets it told once. The pointers are not owned, so an
        // observer has to be removed before it is destroyed.
        if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
            observers_.push_back(observer);
    }
    void RemoveObserver(ActiveSelectionObserver* observer) override { std::erase(observers_, observer); }
    void AttributeChanged() override {
        // There is no comparison here as in change: the selection is the same, only what it holds
        // differs, so each call is passed on.
        tell(KindsPresent(), ActiveSelectionObserver::kAttributeChanged);
    }

private:
    using State = std::tuple<std::vector<UID>, uint32_t, UIDRef, int32_t, int32_t, UIDRef, GridArea>;
    // A snapshot of the selection as the getters report it, for comparison in change. Items
    // deleted earlier are already missing from the snapshot before the edit, so their loss alone
    // does not count as a change.
    State state() const {
        UIDList items = GetSelectedItems();
        std::vector<UID> uids;
        for (int32_t i = 0; i < items.Length(); ++i) uids.push_back(items[i]);
        const auto [table, cells] = tableSelection();
        // UIDs are unique only within a database. The serial makes equal numbers in two documents
        // count as different selections.
        return {uids, items.GetDataBase() ? items.GetDataBase()->GetSerial() : 0, GetTextStory(),
                GetTextStart(), GetTextEnd(), table, cells};
    }
    // Applies the change; when the selection is another than before, the concrete selections of the
    // kinds before and after and every observer hear of it once. No command: no undo step.
    template <class Edit>
    void change(const Edit& edit) {
        State before = state();
        // Taken before the edit, since afterwards a kind that has just gone can no longer be
        // found, and its extension must still hear of the change.
        std::vector<Kind> kinds = KindsPresent();
        edit();
        // Selecting again what is already selected tells nobody.
        if (state() == before) return;
        for (Kind kind : KindsPresent())
            if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
        // Restores the order layout, table, text. Going from text to page items collects text
        // first and layout second; sorted by enum value, layout is told first.
        std::sort(kinds.begin(), kinds.end());
        tell(kinds, ActiveSelectionObserver::kSelectionChanged);
    }
    void tell(const std::vector<Kind>& kinds, ActiveSelectionObserver::Change change) {
        for (Kind kind : kinds) {
            // Uses concrete rather than GetConcreteSelection, which would give null for a kind
            // that has just gone. For a new kind this makes the boss, so its extension gets
            // Startup and then SelectionChanged. Extensions come before observers, which therefore
            // find the suites already informed.
            InterfacePtr<ISelectionExtension> extension(concrete(kind), IID_ISELECTIONEXTENSION);
            if (!extension) continue;
            if (change == ActiveSelectionObserver::kSelectionChanged)
                extension->SelectionChanged();
            else
                extension->SelectionAttributeChanged();
        }
        // An observer may remove itself while told.
        std::vector<ActiveSelectionObserver*> told = observers_;
        // The loop runs over a copy, since the list may change under it. The second lookup skips
        // an observer that an earlier one has removed and perhaps destroyed; one added meanwhile
        // is not in this round.
        for (ActiveSelectionObserver* observer : told)
            if (std::find(observers_.begin(), observers_.end(), observer) != observers_.end())
                observer->HandleSelectionUpdate(change);
    }
    // The concrete selection boss of the kind, made (and started) on first use.
    IPMUnknown* concrete(Kind kind) const {
        // Both arrays are indexed by the value of Kind and must keep its order: kTable is 1 and
        // picks kTableSelectionBoss and IID_ITABLETARGET.
        static constexpr std::array<ClassID, 3> kClasses{kLayoutSelectionBoss, kTableSelectionBoss, kTextSelectionBoss};
        static constexpr std::array<PMIID, 3> kTargets{IID_ILAYOUTTARGET, IID_ITABLETARGET, IID_ITEXTTARGET};
        Boss*& boss = concrete_[static_cast<size_t>(kind)];
        if (boss) return boss;
        // The slot is filled before Startup runs, so a call back into the manager from there finds
        // this boss instead of making a second one.
        boss = Boss::Create(GetBoss()->Context(), kClasses[static_cast<size_t>(kind)]);
        InterfacePtr<IPMUnknown> target(boss, kTargets[static_cast<size_t>(kind)]);
        auto* self = const_cast<CSelectionManager*>(this);
        // The manager has to be set before Startup, or an extension that reads its target there
        // would see an empty selection. A boss without an edit test simply skips that step.
        if (auto* part = dynamic_cast<ConcreteSelectionPart*>(target.get())) part->SetManager(self);
        InterfacePtr<IPMUnknown> edit(boss, IID_IEDITSELECTIONTEST);
        if (auto* part = dynamic_cast<ConcreteSelectionPart*>(edit.get())) part->SetManager(self);
        InterfacePtr<ISelectionExtension> extension(boss, IID_ISELECTIONEXTENSION);
        if (extension) extension->Startup();
        return boss;
    }
    int32_t lastPosition() const {
        InterfacePtr<ITextModel> model(story_, IID_ITEXTMODEL);
        // If a story shrinks to length 6, this gives 5 and a stored range of 4 to 8 reads as 4 to
        // 5. The stored numbers stay, so the range widens again when text is added. An empty or
        // missing story gives 0.
        return model ? std::max(0, model->TotalLength() - 1) : 0;
    }
    // The selected cells, else the cell of the text selection.
    std::pair<UIDRef, GridArea> tableSelection() const {
        // Explicitly selected cells win; the text is searched only when there is no live table.
        if (exists(table_)) return {table_, cells_};
        return exists(story_) ? cellAtText() : std::pair<UIDRef, GridArea>{};
    }
    // The table and cell whose text holds the start of the text selection (a merged cell gives its
    // whole area): one pass over the story's anchors, one over the table's cell texts.
    std::pair<UIDRef, GridArea> cellAtText() const {
        IDataBase* db = story_.GetDataBase();
        InterfacePtr<ITextModel> model(story_, IID_ITEXTMODEL);
        if (!model) return {};
        const int32_t at = GetTextStart();
        for (const TextOwner& anchor : model->GetContent().Anchors()) {
            // The texts of a table's cells follow its anchor, so an anchor at or after the
            // selection start cannot be the table around it.
            if (anchor.position >= at || db->GetClass(anchor.uid) != kTableModelBoss) continue;
            InterfacePtr<ITableModel> table(db, anchor.uid, IID_ITABLEMODEL);
            const std::vector<TableCell>& cells = table->GetData().Cells();
            const std::vector<CellTextRange> texts = FindCellTexts(model->GetContent().Text(), anchor.position, cells.size());
            // Text i belongs to cell i; the double bound guards against lists of different length.
            for (size_t i = 0; i < texts.size() && i < cells.size(); ++i)
                if (at >= texts[i].start && at <= texts[i].end) {
                    const TableCell& cell = cells[i];
                    // Bottom and right are exclusive. A cell at row 1, column 2 that spans two
                    // rows and one column gives top 1, left 2, bottom 3, right 3.
                    return {UIDRef(db, anchor.uid),
                            {cell.row, cell.column, cell.row + cell.rowSpan, cell.column + cell.columnSpan}};
                }
        }
        return {};
    }

    UIDList items_;
    UIDRef story_;
    int32_t start_ = 0;
    int32_t end_ = 0;
    UIDRef table_;
    GridArea cells_;
    // Indexed by Kind and mutable because const getters fill it on demand. Each boss made is owned
    // here until the destructor releases it.
    mutable std::array<Boss*, 3> concrete_{};
    std::vector<ActiveSelectionObserver*> observers_;
};
CREATE_PMINTERFACE(CSelectionManager, kSelectionManagerImpl);

// The suites share the abstract selection's boss with the manager, so a query on the suite itself
// finds it.
InterfacePtr<ISelectionManager> managerOf(const IPMUnknown* suite) { return {suite, IID_ISELECTIONMANAGER}; }

class CIntegratorTarget : public CPMUnknown<IIntegratorTarget> {
public:
    using CPMUnknown::CPMUnknown;
    std::vector<IPMUnknown*> GetTarget(PMIID iid) const override {
        std::vector<IPMUnknown*> suites;
        InterfacePtr<ISelectionManager> manager = managerOf(this);
        if (!manager) return suites;
        for (ISelectionManager::Kind kind : manager->KindsPresent())
            if (InterfacePtr<IPMUnknown> suite(manager->GetConcreteSelection(kind), iid); suite)
                suites.push_back(suite.get());
        return suites;
    }
};
CREATE_PMINTERFACE(CIntegratorTarget, kIntegratorTargetImpl);

class CLayoutSelectionSuite : public CPMUnknown<ILayoutSelectionSuite> {
public:
    using CPMUnknown::CPMUnknown;
    void SelectPageItems(const UIDList& items, Selection::Action action, Selection::ScrollChoice) override {
        UIDList pageItems(items.GetDataBase());
        // UIDs that are not page items are dropped silently. If none is left, a replacing call
        // empties the selection.
        for (int32_t i = 0; i < items.Length(); ++i)
            if (items.GetDataBase() && DocumentModel::IsPageItem(items.GetDataBase(), items[i])) pageItems.Append(items[i]);
        if (InterfacePtr<ISelectionManager> manager = managerOf(this))
            manager->SelectItems(pageItems, action == Selection::kAddTo);
    }
    void DeselectAllPageItems() override {
        // Clears a text range or selected cells as well, not only page items.
        if (InterfacePtr<ISelectionManager> manager = managerOf(this)) manager->DeselectAll();
    }
};
CREATE_PMINTERFACE(CLayoutSelectionSuite, kLayoutSelectionSuiteImpl);

class CTextSelectionSuite : public CPMUnknown<ITextSelectionSuite> {
public:
    using CPMUnknown::CPMUnknown;
    bool SetTextSelection(const UIDRef& story, int32_t start, int32_t end, Selection::ScrollChoice) override {
        InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
        InterfacePtr<ISelectionManager> manager = managerOf(this);
        // An end equal to the length is refused: a story of length 10 allows 9 at most. Equal
        // start and end make a caret. On false the selection stays as it was.
        if (!model || !manager || start < 0 || end < start || end >= model->TotalLength()) return false;
        manager->SelectText(story, start, end);
        return true;
    }
};
CREATE_PMINTERFACE(CTextSelectionSuite, kTextSelectionSuiteImpl);

class CTableSelectionSuite : public CPMUnknown<ITableSelectionSuite> {
public:
    using CPMUnknown::CPMUnknown;
    bool Select(const UIDRef& table, const GridArea& cells) override {
        InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
        InterfacePtr<ISelectionManager> manager = managerOf(this);
        // Bottom and right are exclusive and may equal the counts: with 3 rows, a bottom of 3 is
        // accepted and 4 is refused.
        if (!model || !manager || cells.IsEmpty() || cells.top < 0 || cells.left < 0 ||
            cells.bottom > model->GetData().RowCount() || cells.right > model->GetData().ColumnCount())
            return false;
        manager->SelectCells(table, cells);
        return true;
    }
};
CREATE_PMINTERFACE(CTableSelectionSuite, kTableSelectionSuiteImpl);

class CLayoutTarget : public CPMUnknown<ILayoutTarget>, public ConcreteSelectionPart {
public:
    using CPMUnknown::CPMUnknown;
    UIDList GetUIDList(int32_t) const override { return manager_ ? manager_->GetSelectedItems() : UIDList(); }
};
CREATE_PMINTERFACE(CLayoutTarget, kLayoutTargetImpl);

// The text of the selection; setting its range selects that range.
class CSelectionTextTarget : public CPMUnknown<ITextTarget>, public ConcreteSelectionPart {
public:
    using CPMUnknown::CPMUnknown;
    void SetRange(const UIDRef& story, int32_t start, int32_t end) override {
        // Runs through the manager's change, so extensions and observers hear of a new range just
        // as they do for the suite, but without the suite's bounds check.
        if (manager_) manager_->SelectText(story, start, end);
    }
    UIDRef GetStory() const override { return manager_ ? manager_->GetTextStory() : UIDRef::gNull; }
    int32_t GetStart() const override { return manager_ ? manager_->GetTextStart() : 0; }
    int32_t GetEnd() const override { return manager_ ? manager_->GetTextEnd() : 0; }
};
CREATE_PMINTERFACE(CSelectionTextTarget, kSelectionTextTargetImpl);

class CTableTarget : public CPMUnknown<ITableTarget>, public ConcreteSelectionPart {
public:
    using CPMUnknown::CPMUnknown;
    // For text inside a cell this is the table around it, and GetRange gives that one cell.
    UIDRef GetModel() const override { return manager_ ? manager_->GetTable() : UIDRef::gNull; }
    GridArea GetRange() const override { return manager_ ? manager_->GetCells() : GridArea{}; }
};
CREATE_PMINTERFACE(CTableTarget, kTableTargetImpl);

// Text and cells may be edited unless their story is locked.
bool storyUnlocked(const UIDRef& story) {
    InterfacePtr<IItemLockData> lock(story, IID_IITEMLOCKDATA);
    // A story without lock data counts as unlocked, while a missing or deleted story cannot be
    // edited.
    return exists(story) && !(lock && lock->GetInsertLock());
}

class CTextEditTest : public CPMUnknown<IEditSelectionTest>, public ConcreteSelectionPart {
public:
    using CPMUnknown::CPMUnknown;
    bool CanEditSelection() const override { return manager_ && storyUnlocked(manager_->GetTextStory()); }
};
CREATE_PMINTERFACE(CTextEditTest, kTextEditTestImpl);

class CTableEditTest : public CPMUnknown<IEditSelectionTest>, public ConcreteSelectionPart {
public:
    using CPMUnknown::CPMUnknown;
    bool CanEditSelection() const override {
        if (!manager_) return false;
        UIDRef table = manager_->GetTable();
        IDataBase* db = table.GetDataBase();
        // The lock is read from the story that holds the table. Without a table the database is
        // null and the answer is false before any lookup.
        return db && storyUnlocked(UIDRef(db, Tables::GetStory(db, table.GetUID())));
    }
};
CREATE_PMINTERFACE(CTableEditTest, kTableEditTestImpl);

}  // namespace
