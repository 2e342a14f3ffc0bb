#pragma once
// One value that crosses between a script and a script provider: a string, a real number, a 16-bit
// boolean, a host object or a list of such values. The getters answer kSuccess only for their own
// type: a provider sees a number given where it wants a string as a wrong type, never converted.

#include "HostTypes.h"
#include "PMString.h"

#include <string>
#include <vector>

class IScript;

// The host's 16-bit boolean.
using bool16 = int16_t;

// Four characters as a number, the first in the most significant byte.
using ScriptID = uint32_t;
constexpr ScriptID ScriptIDOf(const char (&code)[5]) {
    return (ScriptID(uint8_t(code[0])) << 24) | (ScriptID(uint8_t(code[1])) << 16) | (ScriptID(uint8_t(code[2])) << 8) |
           ScriptID(uint8_t(code[3]));
}

class ScriptData;
using ScriptList = std::vector<ScriptData>;

class ScriptData {
public:
    enum Type { kEmpty, kString, kReal, kBoolean, kObject, kList };

    ScriptData() = default;
    ScriptData(const ScriptData& other);
    ScriptData(ScriptData&& other) noexcept;
    ScriptData& operator=(ScriptData other) noexcept;
    ~ScriptData();

    Type GetType() const { return type_; }

    void SetPMString(const PMString& text);
    void SetWString(const std::u16string& text);
    void SetReal(double value);
    void SetBoolean(bool16 value);
    // Keeps a count of the object.
    void SetObject(IScript* object);
    void SetList(const ScriptList& list);
    void SetObjectList(const std::vector<IScript*>& objects);

    // kSuccess with the value; kFailure (value untouched) when the data is of another type.
    ErrorCode GetPMString(PMString& text) const;
    ErrorCode GetWString(std::u16string& text) const;
    ErrorCode GetReal(double& value) const;
    ErrorCode GetBoolean(bool16& value) const;
    ErrorCode GetList(ScriptList& list) const;
    // The object, counted; null when the data is no object.
    IScript* QueryObject() const;

private:
    void clear();
    Type type_ = kEmpty;
    std::u16string text_;
    double real_ = 0;
    bool16 boolean_ = 0;
    IScript* object_ = nullptr;
    ScriptList list_;
};
