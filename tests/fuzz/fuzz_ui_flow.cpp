// Fuzz target: a UI flow file as vornhost --ui-flow reads it (parsed, not played).
#include "FuzzHost.h"
#include "FuzzTarget.h"

#include "UIFlow.h"

VORN_FUZZ_TARGET(ui_flow) {
    FuzzHost::get();
    UIFlow flow;
    std::string error;
    (void)flow.Parse(std::string(reinterpret_cast<const char*>(data), size), error);
}
