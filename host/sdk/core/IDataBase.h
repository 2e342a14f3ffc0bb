#pragma once
// A database of persistent objects: every object has a UID and a class. Each document is one
// database; the application's workspace lives in another. Changes pass the journal. Each database
// has a serial number, never given twice in the process, by which references find it while it is
// open and find nothing once it is closed.

#include "Boss.h"
#include "HostTypes.h"
#include "UndoList.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class XMLContentIndex;

class IDataBase {
public:
    explicit IDataBase(const HostContext& context, std::u16string name = {});
    const HostContext& Context() const { return context_; }
    ~IDataBase();
    IDataBase(const IDataBase&) = delete;
    IDataBase& operator=(const IDataBase&) = delete;

    uint32_t GetSerial() const { return serial_; }
    // The database of the serial number; null for 0 and once that database is closed.
    static IDataBase* FromSerial(uint32_t serial) {
        return lastFound_ && lastFound_->serial_ == serial ? lastFound_ : searchSerial(serial);
    }

    // Creates an object of the class under a new UID (journalled).
    UID NewUID(ClassID cls);
    // Deletes the object (journalled); false when there is none.
    bool DeleteUID(UID uid);
    bool IsValidUID(UID uid) const { return GetObject(uid) != nullptr; }
    ClassID GetClass(UID uid) const;
    // The object's interface, counted; null for an unknown UID or an interface the class lacks.
    IPMUnknown* Instantiate(UID uid, PMIID iid) const;
    std::vector<UID> GetUIDs() const;

    UID GetRootUID() const { return root_; }
    void SetRootUID(UID uid) { root_ = uid; }
    const std::u16string& GetName() const { return name_; }
    void SetName(const std::u16string& name) { name_ = name; }
    // The file the database was opened from or saved to (UTF-8); empty when none.
    const std::string& GetFilePath() const { return filePath_; }
    void SetFilePath(const std::string& path) { filePath_ = path; }
    bool IsModified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }
    // While a file is read, changes announced by the objects reading their data only mark the
    // database modified.
    void SetLoading(bool loading) { loading_ = loading; }

    // Called before an implementation's persistent data changes: the journal records its state
    // (the whole object's for an invalid impl), and the database counts as modified and changed.
    void PreDirty(UID uid, ImplementationID impl = kInvalidImpl);
    // The same for a change the implementation reports with the operation that undoes it.
    void ReportChange(UID uid, ImplementationID impl, std::unique_ptr<const JournalChange> undo);
    // Counts every change, including those undone: a cache built at one count is current while the
    // count stays the same.
    uint64_t GetChangeCount() const { return changeCount_; }
    void CountChange() { ++changeCount_; }
    // The same for a change of one object made outside PreDirty (an undo restoring it).
    void CountChange(UID uid);
    // The change count when the object last changed: a cache of what it depends on is current
    // while none of its objects changed after it was built. A missing object counts as changed now.
    uint64_t GetChangeCountOf(UID uid) const;
    // The change count when an object of the class last changed, was added or went; 0 when none
    // did since the database was made or read: a cache of what all objects of a class make up
    // (the pages' places) is current while none of them changed after it was built.
    uint64_t GetChangeCountOfClass(ClassID cls) const;
    // The XML elements by their content, kept by the elements themselves.
    XMLContentIndex& GetXMLContentIndex() { return *xmlContent_; }
    UndoList& GetUndoList() { return undo_; }
    const UndoList& GetUndoList() const { return undo_; }

    // For the file reader and the journal, which must not be journalled again.
    UID GetNextUID() const { return nextUID_; }
    void SetNextUID(UID uid) { nextUID_ = uid; }
    Boss* InsertObject(UID uid, ClassID cls);
    void EraseObject(UID uid);
    Boss* GetObject(UID uid) const {
        return uid < dense_.size() ? dense_[uid] : sparse_.empty() ? nullptr : sparseObject(uid);
    }

private:
    // How far beyond its end the table grows to take a UID.
    static constexpr size_t kDenseSlack = 1024;
    Boss* sparseObject(UID uid) const;
    static IDataBase* searchSerial(uint32_t serial);
    // The database last found by its serial number: nearly every reference names the one in use.
    // The object model runs on one thread.
    static IDataBase* lastFound_;
    const HostContext& context_;
    uint32_t serial_;
    std::u16string name_;
    std::string filePath_;
    // Every interface query of a persistent object starts here. UIDs are handed out in sequence, so
    // the objects sit in a table indexed by UID; a UID far beyond its end (a file may carry any)
    // goes to a hash until the table reaches it.
    std::vector<Boss*> dense_;
    std::unordered_map<UID, Boss*> sparse_;
    UID root_ = kInvalidUID;
    UID nextUID_ = 1;
    bool modified_ = false;
    bool loading_ = false;
    uint64_t changeCount_ = 0;
    std::unordered_map<ClassID, uint64_t> classChangedAt_;
    UndoList undo_;
    std::unique_ptr<XMLContentIndex> xmlContent_;
};
