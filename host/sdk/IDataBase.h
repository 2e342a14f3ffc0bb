#pragma once
// A database of persistent objects: every object has a UID and a class. Each document is one
// database; the application's workspace lives in another. Changes pass the journal.

#include "Boss.h"
#include "HostTypes.h"

#include <map>
#include <string>
#include <vector>

class IDataBase {
public:
    explicit IDataBase(std::u16string name = {});
    ~IDataBase();
    IDataBase(const IDataBase&) = delete;
    IDataBase& operator=(const IDataBase&) = delete;

    // Creates an object of the class under a new UID (journalled).
    UID NewUID(ClassID cls);
    // Deletes the object (journalled); false when there is none.
    bool DeleteUID(UID uid);
    bool IsValidUID(UID uid) const { return objects_.count(uid) != 0; }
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
    void SetModified(bool modified) {
        modified_ = modified;
        if (modified) ++changes_;
    }
    // Counts the changes of the database's objects, so that derived data (composed text) knows when
    // it is out of date.
    uint64_t GetChangeCount() const { return changes_; }
    // While a file is read, changes announced by the objects reading their data only mark the
    // database modified.
    void SetLoading(bool loading) { loading_ = loading; }

    // Called before an object's persistent data changes: the journal records its state, and the
    // database counts as modified.
    void PreDirty(UID uid);

    // For the file reader and the journal, which must not be journalled again.
    UID GetNextUID() const { return nextUID_; }
    void SetNextUID(UID uid) { nextUID_ = uid; }
    Boss* InsertObject(UID uid, ClassID cls);
    void EraseObject(UID uid);
    Boss* GetObject(UID uid) const;

private:
    std::u16string name_;
    std::string filePath_;
    std::map<UID, Boss*> objects_;
    UID root_ = kInvalidUID;
    UID nextUID_ = 1;
    bool modified_ = false;
    bool loading_ = false;
    uint64_t changes_ = 0;
};
