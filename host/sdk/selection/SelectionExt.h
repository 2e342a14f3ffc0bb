#pragma once
// A selection extension that hands the host's calls to the concrete suite on the same boss; the
// suite class has Startup, Shutdown, SelectionChanged and SelectionAttributeChanged.

#include "CPMUnknown.h"
#include "ISelectionTargets.h"
#include "InterfacePtr.h"

template <class Suite>
class SelectionExt : public CPMUnknown<ISelectionExtension> {
public:
    explicit SelectionExt(Boss* boss) : CPMUnknown<ISelectionExtension>(boss) {}
    void Startup() override { call(&Suite::Startup); }
    void Shutdown() override { call(&Suite::Shutdown); }
    void SelectionChanged() override { call(&Suite::SelectionChanged); }
    void SelectionAttributeChanged() override { call(&Suite::SelectionAttributeChanged); }

private:
    void call(void (Suite::*hook)()) {
        InterfacePtr<IPMUnknown> unknown(GetBoss()->QueryInterface(PMIID(Suite::kDefaultIID)));
        if (auto* suite = dynamic_cast<Suite*>(unknown.get())) (suite->*hook)();
    }
};
