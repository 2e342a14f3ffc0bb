// The test server's sample data files, one per service.
#include "SampleData.h"

#include "TestServer.h"

#include <cstdio>

namespace vorntest {

bool loadSampleData(struct soap* soap, const std::string& fileName, pugi::xml_document& document) {
    const std::string path = TestServer::of(soap).dataDir() + "/" + fileName;
    const pugi::xml_parse_result result = document.load_file(path.c_str());
    if (!result) std::fprintf(stderr, "vorntestserver: %s: %s\n", path.c_str(), result.description());
    return static_cast<bool>(result);
}

}  // namespace vorntest
