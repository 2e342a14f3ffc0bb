#pragma once
// The logic events that placing a table raises, through which event-handler scripts may change
// it. Until scripting installs a handler none is raised; tests install their own answers.
//
//     struct Hide : dtpTableMountEvents { void performTableMountPlugin(...) override { ... } };
//     Hide hide;
//     dtpTableMountEvents::setInstance(&hide);   // ... and null again when done

#include "dtpInstalledInstance.h"

#include <cstdint>

class FilteredTableMount;
class dtpPageItem;
class dtpTable;

class dtpTableMountEvents : public dtpInstalledInstance<dtpTableMountEvents> {
public:
    virtual ~dtpTableMountEvents() = default;
    // Before a server table is placed; a handler may choose the script mount plug-in.
    virtual void beforeTableMount(FilteredTableMount& table) = 0;
    // Answers a step of a table that uses the script mount plug-in: the handler reads the
    // table's mount request and writes its response (preset to an error).
    virtual void performTableMountPlugin(dtpPageItem& part, FilteredTableMount& table) = 0;
    // After the cells of one row were filled.
    virtual void afterSetRowData(dtpPageItem& table, int32_t row) = 0;
};
