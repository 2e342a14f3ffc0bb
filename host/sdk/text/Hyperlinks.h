#pragma once
// Creating and finding a document's hyperlink destinations and sources.

#include "IHyperlink.h"

class IDataBase;

namespace Hyperlinks {
UID NewDestination(IDataBase* db, const HyperlinkData& data);
UID NewSource(IDataBase* db, const HyperlinkData& data);
// The destination with the name; kInvalidUID when none has it.
UID FindDestination(IDataBase* db, const std::u16string& name);
HyperlinkData Get(IDataBase* db, UID hyperlink);
}  // namespace Hyperlinks
