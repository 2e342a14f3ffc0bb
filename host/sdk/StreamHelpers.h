#pragma once
// Streaming of the compound values the text objects keep: UID lists and rectangles.

#include "IPMStream.h"
#include "PMRect.h"

#include <algorithm>
#include <vector>

inline void XferUIDs(IPMStream* s, std::vector<UID>& uids) {
    int32_t count = static_cast<int32_t>(uids.size());
    s->XferInt32(count);
    if (s->IsReading()) uids.assign(static_cast<size_t>(std::max(count, 0)), kInvalidUID);
    for (UID& uid : uids) s->XferUID(uid);
}

inline void XferRect(IPMStream* s, PMRect& rect) {
    s->XferReal(rect.left);
    s->XferReal(rect.top);
    s->XferReal(rect.right);
    s->XferReal(rect.bottom);
}
