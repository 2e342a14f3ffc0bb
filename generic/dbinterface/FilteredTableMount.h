#pragma once
// A table paginated by an event-handler script: the table as the server delivered it, a copy
// without the rows and columns the script filtered out, one filter per row and column, the
// current step's table-mount request and the response the script's answer fills. The script
// reads and answers the XML form "FilteredTable".

#include "dtpTable.h"
#include "dtpTableMount.h"

#include <cstdint>
#include <string>
#include <vector>

class FilteredTableMount {
public:
    class Filter {
    public:
        bool fIsFiltered = false;
        // Position in fFiltered after the last application of the filters; -1 when filtered out.
        int64_t fPartIndex = 0;
    };

    // Nothing filtered: rows and columns numbered in order.
    explicit FilteredTableMount(const dtpTable& table);

    // Rebuilds fFiltered from the filters, from a fresh copy of fOriginal when copyFirst.
    void applyFilters(bool copyFirst);
    // Copies the request of this step; the response (not owned, must outlive its use) answers
    // "Error" until the script's answer names an action.
    void setMountRequest(const dtpTableMount::Request& request, dtpTableMount::Response* response);

    std::u16string toXML() const;
    // Takes the script's answer: ignored as a whole unless its "useScriptMountPlugin" is "1";
    // otherwise sets the script flag, the reply action (0 to 6) and the filters the answer names,
    // keeping the others, and hands the filtered table to the response. False, with nothing
    // changed, for a text that is no "FilteredTable" element.
    bool fromXML(const std::u16string& text);

    dtpTable fFiltered;
    dtpTable fOriginal;
    std::vector<Filter> fRowFilters;
    std::vector<Filter> fColumnFilters;
    dtpTableMount::Request fRequest;
    dtpTableMount::Response* fResponse = nullptr;

private:
    // Takes the cells of the filtered columns out of fFiltered's kept rows: a cell loses one
    // column of its span per filtered column it covers and goes when none is left.
    void removeFilteredColumnCells();
};
