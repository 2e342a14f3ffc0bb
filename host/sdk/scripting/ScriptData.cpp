// Script values: each getter answers only its own type.
#include "ScriptData.h"

#include "IScript.h"

#include <utility>

// Holds one tagged value: type_ says which member counts, and the setters pass through clear(),
// which puts the other members back to their defaults. object_ owns one count, which a copy adds
// to, a move takes over, and clear() and the destructor give back. Getters test type_ before they
// write to the caller's variable.
ScriptData::ScriptData(const ScriptData& other)
    : type_(other.type_), text_(other.text_), real_(other.real_), boolean_(other.boolean_), object_(other.object_),
      list_(other.list_) {
    if (object_) object_->AddRef();
}

// The source is left empty with a null object, so its destructor does not release the count that
// moved here.
ScriptData::ScriptData(ScriptData&& other) noexcept
    : type_(std::exchange(other.type_, kEmpty)), text_(std::move(other.text_)), real_(other.real_),
      boolean_(other.boolean_), object_(std::exchange(other.object_, nullptr)), list_(std::move(other.list_)) {}

// The parameter is already a copy or a moved value, so swapping is enough: the old content leaves
// with other, whose destructor releases the old object. Assigning a value to itself works too.
ScriptData& ScriptData::operator=(ScriptData other) noexcept {
    std::swap(type_, other.type_);
    std::swap(text_, other.text_);
    std::swap(real_, other.real_);
    std::swap(boolean_, other.boolean_);
    std::swap(object_, other.object_);
    std::swap(list_, other.list_);
    return *this;
}

ScriptData::~ScriptData() {
    if (object_) object_->Release();
}

void ScriptData::clear() {
    if (object_) object_->Release();
    object_ = nullptr;
    type_ = kEmpty;
    text_.clear();
    real_ = 0;
    boolean_ = 0;
    list_.clear();
}

void ScriptData::SetPMString(const PMString& text) { SetWString(text.GetText()); }

void ScriptData::SetWString(const std::u16string& text) {
    clear();
    type_ = kString;
    text_ = text;
}

void ScriptData::SetReal(double value) {
    clear();
    type_ = kReal;
    real_ = value;
}

void ScriptData::SetBoolean(bool16 value) {
    clear();
    type_ = kBoolean;
    boolean_ = value;
}

void ScriptData::SetObject(IScript* object) {
    if (object) object->AddRef();  // before clear: the object may be the one held now
    clear();
    type_ = kObject;
    object_ = object;
}

void ScriptData::SetList(const ScriptList& list) {
    ScriptList copy = list;  // the list may hold this very value
    clear();
    type_ = kList;
    list_ = std::move(copy);
}

void ScriptData::SetObjectList(const std::vector<IScript*>& objects) {
    // A null pointer in the vector still yields an entry of type kObject, so positions are kept.
    ScriptList list(objects.size());
    for (size_t i = 0; i < objects.size(); ++i) list[i].SetObject(objects[i]);
    SetList(list);
}

ErrorCode ScriptData::GetPMString(PMString& text) const {
    if (type_ != kString) return kFailure;
    text = PMString(text_, false);
    return kSuccess;
}

ErrorCode ScriptData::GetWString(std::u16string& text) const {
    if (type_ != kString) return kFailure;
    text = text_;
    return kSuccess;
}

ErrorCode ScriptData::GetReal(double& value) const {
    if (type_ != kReal) return kFailure;
    value = real_;
    return kSuccess;
}

ErrorCode ScriptData::GetBoolean(bool16& value) const {
    if (type_ != kBoolean) return kFailure;
    value = boolean_;
    return kSuccess;
}

ErrorCode ScriptData::GetList(ScriptList& list) const {
    if (type_ != kList) return kFailure;
    list = list_;
    return kSuccess;
}

IScript* ScriptData::QueryObject() const {
    // An object value may hold null, so the type alone does not promise an object.
    if (type_ != kObject || !object_) return nullptr;
    object_->AddRef();
    return object_;
}
