#pragma once
// Base of a plug-in's observer implementation: an IObserver inside a boss.

#include "CPMUnknown.h"
#include "IObserver.h"

class CObserver : public CPMUnknown<IObserver> {
public:
    explicit CObserver(Boss* boss) : CPMUnknown<IObserver>(boss) {}
    void Update(ClassID, ISubject*, PMIID, void*) override {}
};
