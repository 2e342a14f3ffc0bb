#pragma once
// Identifier types of the host's object model. Interface, class and implementation identifiers are
// three separate number spaces: the same number may name one of each, so each has its own type.

#include <cstdint>
#include <functional>

template <typename Tag>
struct HostID {
    uint32_t value = 0;
    constexpr HostID() = default;
    constexpr explicit HostID(uint32_t v) : value(v) {}
    constexpr uint32_t Get() const { return value; }
    constexpr bool IsValid() const { return value != 0; }
    friend constexpr bool operator==(HostID a, HostID b) { return a.value == b.value; }
    friend constexpr auto operator<=>(HostID a, HostID b) { return a.value <=> b.value; }
};

struct PMIIDTag;
struct ClassIDTag;
struct ImplementationIDTag;
struct PluginIDTag;
struct ServiceIDTag;

using PMIID = HostID<PMIIDTag>;
using ClassID = HostID<ClassIDTag>;
using ImplementationID = HostID<ImplementationIDTag>;
using PluginID = HostID<PluginIDTag>;
using ServiceID = HostID<ServiceIDTag>;

template <typename Tag>
struct std::hash<HostID<Tag>> {
    size_t operator()(HostID<Tag> id) const noexcept { return std::hash<uint32_t>()(id.value); }
};

// A persistent object's number inside its database; 0 is no object.
using UID = uint32_t;
constexpr UID kInvalidUID = 0;

using ErrorCode = int32_t;
constexpr ErrorCode kSuccess = 0;
constexpr ErrorCode kFailure = 1;
constexpr ErrorCode kCancel = 2;

constexpr ImplementationID kInvalidImpl{0};
constexpr ClassID kInvalidClass{0};
