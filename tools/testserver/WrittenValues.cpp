// The object write service's carried-out writes, as object retrieval answers them.
#include "WrittenValues.h"

#include "TestServer.h"

namespace vorntest {

// Two maps behind one mutex hold the latest write for each key: attribute values by scope,
// attribute and reference, names by scope alone. A later write replaces the whole earlier list.
// Readers get copies, so a result stays valid when another connection's thread writes or clears
// right after.
void WrittenValues::write(const Scope& scope, const std::string& attribute, const std::string& referenceID,
                          std::vector<std::string> values) {
    const std::lock_guard<std::mutex> lock(mutex_);
    values_[{scope, attribute, referenceID}] = std::move(values);
}

void WrittenValues::rename(const Scope& scope, std::string name) {
    const std::lock_guard<std::mutex> lock(mutex_);
    names_[scope] = std::move(name);
}

// An attribute written with an empty list comes back as an empty vector, not as nullopt, so it
// stays distinct from one never written.
std::optional<std::vector<std::string>> WrittenValues::values(const Scope& scope, const std::string& attribute,
                                                              const std::string& referenceID) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = values_.find({scope, attribute, referenceID});
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

std::optional<std::string> WrittenValues::name(const Scope& scope) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = names_.find(scope);
    if (found == names_.end()) return std::nullopt;
    return found->second;
}

WrittenValues& writtenValuesOf(struct soap* soap) { return TestServer::of(soap).writtenValues(); }

void WrittenValues::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    values_.clear();
    names_.clear();
}

}  // namespace vorntest
