// One entry of the server's conversion table and its printable form.
#include "dtpConvDetail.h"

#include "dtpFormat.h"

#include <cstdio>

void dtpConvDetail::print(FILE* file) const {
    if (!file) return;
    const std::string line = dtpFormat("dtpConvDetail(%ls, %d, %d, %ls, %ls, %ls, %ls)\n", status.c_str(), pubID,
                                       convNo, name.c_str(), convStart.c_str(), convStop.c_str(),
                                       wrapInTags ? u"true" : u"false");
    std::fwrite(line.data(), 1, line.size(), file);
}
