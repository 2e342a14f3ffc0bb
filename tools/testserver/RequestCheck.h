#pragma once
// Names the required item a SOAP request lacks, for a client fault that says which one.

#include <string>

namespace vorntest {

// The first required element or attribute missing from the request element of a SOAP message
// ("getList/parentID", "search/SearchParameters_2/@firstResult"); empty when none is missing or the
// message cannot be read. Found by reading the message leniently, writing the request element
// back (the writer always writes a required item) and looking for what the message did not have.
std::string missingRequiredItem(const std::string& message);

}  // namespace vorntest
