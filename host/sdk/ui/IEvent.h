#pragma once
// An event of the mouse or keyboard as a handler receives it: its kind, where it happened (in the
// window's and in global coordinates, the same in a headless host), the click count, the key and
// the modifiers held.

#include "PMRect.h"
#include "VirtualKey.h"

class IEvent {
public:
    enum EventType : int32_t {
        kLButtonDn, kLButtonUp, kRButtonDn, kRButtonUp, kMButtonDn, kMButtonUp, kDoubleClick,
        kTripleClick, kQuadrupleClick, kQuintupleClick, kMouseMove, kMouseDrag, kMouseWheel,
        kKeyDown, kKeyUp, kKeyCmd, kControlCmd,
    };
    virtual ~IEvent() = default;
    virtual EventType GetType() const = 0;
    virtual PMPoint GlobalWhere() const = 0;
    virtual PMPoint WindowWhere() const = 0;
    virtual int32_t GetClickCount() const = 0;
    virtual VirtualKey GetVirtualKey() const = 0;
    virtual int16_t GetModifiers() const = 0;
};

// The host's events.
class HostEvent : public IEvent {
public:
    HostEvent(EventType type, PMPoint windowWhere, int32_t clicks = 1, VirtualKey key = {}, int16_t modifiers = 0)
        : type_(type), where_(windowWhere), clicks_(clicks), key_(key), modifiers_(modifiers) {}
    EventType GetType() const override { return type_; }
    PMPoint GlobalWhere() const override { return where_; }
    PMPoint WindowWhere() const override { return where_; }
    int32_t GetClickCount() const override { return clicks_; }
    VirtualKey GetVirtualKey() const override { return key_; }
    int16_t GetModifiers() const override { return modifiers_; }

private:
    EventType type_;
    PMPoint where_;
    int32_t clicks_;
    VirtualKey key_;
    int16_t modifiers_;
};
