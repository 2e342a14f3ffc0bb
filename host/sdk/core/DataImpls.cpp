// The stand-in's plain data interfaces, used on commands.
#include "IBoolData.h"
#include "IIntData.h"
#include "IStringData.h"
#include "IUIDData.h"
#include "PlugInRegistration.h"
#include "ValueImpls.h"

namespace {

// Four small classes each keep one value, a string, a flag, an integer or a UIDRef, in the
// inherited value_, and add just a typed getter and setter. Each CREATE_PMINTERFACE line pairs its
// class with an implementation ID from HostIDs.h. The setters assign directly without calling
// PreDirty, so they journal nothing themselves.
class CStringData : public ValueImpl<IStringData, PMString> {
public:
    using ValueImpl::ValueImpl;
    PMString GetString() const override { return value_; }
    void Set(const PMString& text) override { value_ = text; }
};
CREATE_PMINTERFACE(CStringData, kStringDataImpl);

class CBoolData : public ValueImpl<IBoolData, bool> {
public:
    using ValueImpl::ValueImpl;
    bool GetBool() const override { return value_; }
    void Set(bool value) override { value_ = value; }
};
CREATE_PMINTERFACE(CBoolData, kBoolDataImpl);

class CIntData : public ValueImpl<IIntData, int32_t> {
public:
    using ValueImpl::ValueImpl;
    int32_t GetInt() const override { return value_; }
    void Set(int32_t value) override { value_ = value; }
};
CREATE_PMINTERFACE(CIntData, kIntDataImpl);

class CUIDData : public ValueImpl<IUIDData, UIDRef> {
public:
    using ValueImpl::ValueImpl;
    UIDRef GetRef() const override { return value_; }
    // Replaces the whole reference; whether it names an existing object isn't checked here.
    void Set(const UIDRef& ref) override { value_ = ref; }
};
CREATE_PMINTERFACE(CUIDData, kUIDDataImpl);

}  // namespace
