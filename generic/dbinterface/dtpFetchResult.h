#pragma once
// A value read from the server together with whether the server could be asked at all. An empty
// value that was fetched means "the server has no value"; a failed fetch (not connected, a fault
// left after the retries, an HTTP error) means "unknown", and content already placed must then
// stay as it is.

#include <utility>

template <class T>
class dtpFetchResult {
public:
    dtpFetchResult() = default;
    explicit dtpFetchResult(T fetchedValue) : value(std::move(fetchedValue)) {}
    static dtpFetchResult failure() {
        dtpFetchResult result;
        result.failed = true;
        return result;
    }

    T value{};
    bool failed = false;
};
