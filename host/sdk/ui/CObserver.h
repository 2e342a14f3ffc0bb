#pragma once
// Base of a plug-in's observer implementation: an IObserver inside a boss, enabled until told
// otherwise.

#include "CPMUnknown.h"
#include "IObserver.h"

class CObserver : public CPMUnknown<IObserver> {
public:
    explicit CObserver(Boss* boss) : CPMUnknown<IObserver>(boss) {}
    void Update(ClassID, ISubject*, PMIID, void*) override {}
    bool IsEnabled() const override { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

private:
    bool enabled_ = true;
};
