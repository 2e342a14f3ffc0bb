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
    // Call before changing persistent data: the journal records the object's state first.
    void PreDirty(ImplementationID = kInvalidImpl, bool allowModification = true) { boss_->PreDirty(); }
    Boss* GetBoss() const { return boss_; }

private:
    Boss* boss_;
};
