#pragma once
// The values and names that the object write service's write carried out during the test
// server's run, per object, context and workspace: object retrieval answers them in place of the
// sample data's, so that a client can ask what a write it got no answer to has done. Nothing
// outlives the server.

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

struct soap;

namespace vorntest {

class WrittenValues {
public:
    // The scope of a value: object, context and workspace identifiers.
    using Scope = std::tuple<std::string, std::string, std::string>;

    // An attribute's values as written; referenceID is the attribute reference's, empty for none.
    void write(const Scope& scope, const std::string& attribute, const std::string& referenceID,
               std::vector<std::string> values);
    void rename(const Scope& scope, std::string name);
    // What was written there; none when nothing was.
    std::optional<std::vector<std::string>> values(const Scope& scope, const std::string& attribute,
                                                   const std::string& referenceID) const;
    std::optional<std::string> name(const Scope& scope) const;
    // Forgets every write: the sample data answers again, for a test that tries several writes.
    void clear();

private:
    mutable std::mutex mutex_;
    std::map<std::tuple<Scope, std::string, std::string>, std::vector<std::string>> values_;
    std::map<Scope, std::string> names_;
};

// The values written to the server serving soap.
WrittenValues& writtenValuesOf(struct soap* soap);

}  // namespace vorntest
