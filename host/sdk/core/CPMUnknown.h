#pragma once
// Base of an implementation inside a boss: the three reference-counting operations go to the boss.

#include "Boss.h"

template <class I>
class CPMUnknown : public I {
public:
    explicit CPMUnknown(Boss* boss) : boss_(boss) {}
    ~CPMUnknown() override = default;
    IPMUnknown* QueryInterface(PMIID iid) const override { return boss_->QueryInterface(iid); }
    void AddRef() const override { boss_->AddRef(); }
    void Release() const override { boss_->Release(); }

protected:
    // Call before changing persistent data: the journal records this implementation's state first
    // (or that of the implementation named).
    void PreDirty(ImplementationID impl = kInvalidImpl, bool allowModification = true) {
        boss_->PreDirty(this, impl);
    }
    // Call before a change of persistent data that the implementation undoes itself: the journal
    // keeps the operation that undoes it instead of the implementation's state.
    void ReportChange(std::unique_ptr<const JournalChange> undo) { boss_->ReportChange(this, std::move(undo)); }
    // Sets a persistent field; an equal value leaves the implementation clean.
    template <class T>
    void SetPersistent(T& field, const T& value) {
        if (field == value) return;
        PreDirty();
        field = value;
    }
    Boss* GetBoss() const { return boss_; }

private:
    Boss* boss_;
};
