#pragma once
// Client of the server's conversion service: the conversion table of the format "InDesign", read
// once per connection and kept. A table that could not be read is asked for again on next use.

#include "Observer.h"
#include "dtpConvDetail.h"

#include <string>
#include <vector>

class dtpConvInterface : public Observer {
public:
    static dtpConvInterface& getInstance();

    // Reads the table unless it is read already; a failed read (not connected, a fault that is
    // reported) leaves it to be read again.
    void loadCache();
    // The table in the server's order; empty while it cannot be read.
    std::vector<dtpConvDetail> getConvDetails();
    // The table was read since the last connection change (it may be empty).
    bool hasTable() const { return !reload; }
    // The first entry of the name; the entry of the last successful lookup when the table has
    // none, a default entry when there was none since the table was read.
    dtpConvDetail getConvDetailByName(const std::u16string& name);
    // True when the conversion of the table's first "lt" entry holds the escaped less-than
    // (backslash, "<"): only then can values be converted as tagged text.
    bool isLessThanMapped();
    // isLessThanMapped, with an error alert when it is false. The connection façade runs it after
    // every log-in.
    bool checkConvTableSettings();

    void update(Subject* subject) override;

private:
    dtpConvInterface();

    bool reload = true;
    std::vector<dtpConvDetail> table;
    dtpConvDetail current;
};
