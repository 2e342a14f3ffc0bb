#pragma once
// The persistent data of the stand-in's own implementations, declared once as named properties.
// The same declaration serves two forms: in the document file each property is an attribute named
// after it, read by name, so that a file missing a property still opens (the property keeps the
// value a new object has: its default) and a property the reader does not know is ignored; in the
// journal's snapshots the values follow each other in declaration order.
//
// Usage: a persistent implementation declares its properties and registers with
// CREATE_HOST_PERSIST_PMINTERFACE; every field it changes passes PreDirty first.
//
//     class CGeometry : public CPMUnknown<IGeometry> {
//     public:
//         ...
//         void Properties(PropertySet& p) {
//             p.Value("left", bounds_.left);           // bool, int32, int64, double, UID, text
//             p.Value("children", children_);          // a list of UIDs
//             p.List("run", runs_, [](PropertySet& r, Run& run) {  // a list of records: one
//                 r.Value("start", run.start);                    // element per record
//                 r.Value("style", run.style);
//             });
//         }
//     private:
//         PMRect bounds_;                              // initial values are the defaults
//         ...
//     };
//     CREATE_HOST_PERSIST_PMINTERFACE(CGeometry, kGeometryImpl);
//
// Names are XML names, unique within one implementation; "impl" is the file's own.
//
// A file is outside input: what the stand-in relies on is checked when it is read. Every UID
// property must name an object of the file (or none); conditions on one implementation's values
// go in Check, conditions across objects in CheckInDocument (run once every object is read):
//
//         p.Value("columns", count_);
//         p.Check("columns", [&] { return count_ >= 1 && count_ <= kMaxColumns; });
//         p.CheckInDocument("pages", [this](const IDataBase& db) { return allPages(db); });

#include "HostTypes.h"
#include "PMString.h"

#include <pugixml.hpp>

#include <functional>
#include <string>
#include <vector>

class IDataBase;
class IPMStream;

class PropertySet {
public:
    // Positional, over a stream (journal snapshots).
    explicit PropertySet(IPMStream* stream) : stream_(stream) {}
    // What a file's values must satisfy once every object is read; filled while a file is read.
    struct Deferred {
        std::vector<std::pair<std::string, UID>> references;  // property, the UID it names
        std::vector<std::pair<std::string, std::function<bool(const IDataBase&)>>> checks;
    };

    // Named, over the attributes and child elements of an XML element (the document file);
    // reading a file collects its deferred checks.
    PropertySet(pugi::xml_node node, bool reading, Deferred* deferred = nullptr)
        : node_(node), reading_(reading), deferred_(deferred) {}

    bool IsReading() const;
    // True once a stored value did not read (damaged file or stream); later values are left alone.
    bool Failed() const;
    // The name of the first property that did not read.
    const std::string& FailedName() const { return failedName_; }

    void Value(const char* name, bool& value);
    void Value(const char* name, int32_t& value);
    void Value(const char* name, int64_t& value);
    void Value(const char* name, double& value);
    void Value(const char* name, UID& value);
    void Value(const char* name, std::u16string& value);
    void Value(const char* name, PMString& value);
    void Value(const char* name, std::vector<UID>& values);

    // Reading a file: the property fails unless holds() (not called in the other forms, whose
    // data the host wrote itself).
    template <class Holds>
    void Check(const char* name, Holds holds) {
        if (readingFile() && !Failed() && !holds()) fail(name);
    }
    // Reading a file: the file is refused, naming the property, unless holds(database) once every
    // object is read. The callable may keep pointers into the implementation.
    void CheckInDocument(const char* name, std::function<bool(const IDataBase&)> holds);

    // A list of records, each with properties of its own (in the file: one child element named
    // after the list per record). Reading replaces the list; each record starts as T{}.
    template <class T, class Each>
    void List(const char* name, std::vector<T>& items, Each each) {
        int32_t count = beginList(name, items.size());
        if (IsReading()) items.assign(static_cast<size_t>(count), T{});
        for (size_t i = 0; i < items.size() && !Failed(); ++i) {
            PropertySet item = element(name, i);
            each(item, items[i]);
            if (item.Failed()) fail(item.failedName_.empty() ? name : item.failedName_.c_str());
        }
    }

    // Text as an attribute value: what XML cannot carry (control characters, unpaired surrogates)
    // becomes \uXXXX, the backslash \\. Unescaping fails on a broken escape.
    static std::string EscapeText(const std::u16string& text);
    static bool UnescapeText(const char* text, std::u16string& result);

private:
    template <class T>
    void number(const char* name, T& value);
    // Writing: the count, and nothing else; reading: the stored count (0 when there is none).
    int32_t beginList(const char* name, size_t size);
    PropertySet element(const char* name, size_t index);
    void fail(const char* name);
    bool readingFile() const { return !stream_ && reading_; }
    void referTo(const char* name, UID uid);

    IPMStream* stream_ = nullptr;
    pugi::xml_node node_;
    bool reading_ = false;
    Deferred* deferred_ = nullptr;
    bool failed_ = false;
    std::string failedName_;
    std::vector<pugi::xml_node> elements_;  // of the list being read
};
