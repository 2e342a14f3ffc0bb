#pragma once
// The sample data files of the test server: one XML file per service in the server's data folder.

#include <pugixml.hpp>

#include <string>

struct soap;

namespace vorntest {

// Reads fileName from the data folder of the server serving soap into document; false, with the
// reason on stderr, when it is missing or not well-formed. Read per request, so that a test may
// point a server at a folder of its own.
bool loadSampleData(struct soap* soap, const std::string& fileName, pugi::xml_document& document);

}  // namespace vorntest
