// Paragraph and character styles: their persistent objects, the document's style list, and the
// properties in force for a character.
#include "TextStyles.h"

#include "CPMUnknown.h"
#include "HostText.h"
#include "IDataBase.h"
#include "IDocument.h"
#include "IStyleList.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "PropertySet.h"

#include <algorithm>
#include <charconv>

namespace {

// A property a style may leave unset: a flag that it is set, and its value.
template <class T, class F>
void optionalProperty(PropertySet& p, const char* flag, std::optional<T>& value, F property) {
    // Both the flag and a value go through the property set, whether or not the value is set. An
    // unset indent is written as false and 0 and reads back as unset, while an indent set to 0 is
    // written as true and 0 and stays set. That difference decides whether a based-on style is
    // asked.
    bool set = value.has_value();
    p.Value(flag, set);
    T stored = value.value_or(T{});
    property(stored);
    // Only reading changes the caller's value; on writing, stored was just a copy.
    if (p.IsReading()) value = set ? std::optional<T>(stored) : std::nullopt;
}

// A property added to StyleProperties needs a line here to be stored and a fill line in applyChain
// to be inherited.
void styleProperties(PropertySet& p, StyleProperties& s) {
    // Captures name by value, since the returned lambda runs after this one has returned; p lives
    // on in the caller.
    auto real = [&p](const char* name) { return [&p, name](double& v) { p.Value(name, v); }; };
    optionalProperty(p, "hasPointSize", s.pointSize, real("pointSize"));
    optionalProperty(p, "hasLeftIndent", s.leftIndent, real("leftIndent"));
    optionalProperty(p, "hasFirstLineIndent", s.firstLineIndent, real("firstLineIndent"));
    optionalProperty(p, "hasRightIndent", s.rightIndent, real("rightIndent"));
    optionalProperty(p, "hasTabStops", s.tabStops, [&p](std::vector<double>& stops) {
        p.List("tabStop", stops, [](PropertySet& t, double& stop) { t.Value("at", stop); });
    });
    optionalProperty(p, "hasBreakBefore", s.breakBefore, [&p](int32_t& v) { p.Value("breakBefore", v); });
    optionalProperty(p, "hasFontStyle", s.fontStyle, [&p](std::u16string& v) { p.Value("fontStyle", v); });
    optionalProperty(p, "hasFontFamily", s.fontFamily, [&p](std::u16string& v) { p.Value("fontFamily", v); });
}

// The settings of a style; persistent on a style object, plain data on a create-style command.
class CStyleInfo : public CPMUnknown<IStyleInfo> {
public:
    explicit CStyleInfo(Boss* boss) : CPMUnknown<IStyleInfo>(boss) {}
    std::u16string GetName() const override { return name_; }
    void SetName(const std::u16string& name) override { SetPersistent(name_, name); }
    Kind GetKind() const override { return kind_; }
    void SetKind(Kind kind) override { SetPersistent(kind_, kind); }
    UID GetBasedOn() const override { return basedOn_; }
    void SetBasedOn(UID style) override { SetPersistent(basedOn_, style); }
    const StyleProperties& GetProperties() const override { return properties_; }
    void SetProperties(const StyleProperties& properties) override { SetPersistent(properties_, properties); }
    void Properties(PropertySet& p) {
        p.Value("name", name_);
        int32_t kind = kind_;
        p.Value("kind", kind);
        // A stored number other than kCharacter becomes kParagraph, so reading cannot leave kind_
        // outside the two kinds. On writing this changes nothing.
        kind_ = kind == kCharacter ? kCharacter : kParagraph;
        p.Value("basedOn", basedOn_);
        styleProperties(p, properties_);
    }

private:
    std::u16string name_;
    Kind kind_ = kParagraph;
    UID basedOn_ = kInvalidUID;
    StyleProperties properties_;
};
CREATE_HOST_PERSIST_PMINTERFACE(CStyleInfo, kStyleInfoImpl);
using CStyleInfoData = CStyleInfo;
// The alias lets the same code be registered a second time, here without persistence, so a command
// carries exactly the fields a style has.
CREATE_PMINTERFACE(CStyleInfoData, kStyleInfoDataImpl);

// Keeps one list for each kind, in the order styles were added. The order matters: the first style
// of a kind is its default.
class CStyleList : public CPMUnknown<IStyleList> {
public:
    explicit CStyleList(Boss* boss) : CPMUnknown<IStyleList>(boss) {}
    int32_t GetStyleCount(IStyleInfo::Kind kind) const override { return static_cast<int32_t>(list(kind).size()); }
    UID GetNthStyleUID(IStyleInfo::Kind kind, int32_t index) const override {
        const auto& uids = list(kind);
        // The sign is tested before the cast, because a negative index would turn into a huge
        // size_t. An index out of range gives kInvalidUID, as does asking an empty list for its
        // default.
        return index >= 0 && static_cast<size_t>(index) < uids.size() ? uids[static_cast<size_t>(index)] : kInvalidUID;
    }
    UID GetDefaultStyleUID(IStyleInfo::Kind kind) const override { return GetNthStyleUID(kind, 0); }
    UID FindByName(IStyleInfo::Kind kind, const std::u16string& name) const override {
        // Names are kept on the style objects and not in the list, so each candidate is opened in
        // turn. Only one kind is searched: a paragraph and a character style may share a name.
        for (UID uid : list(kind))
            if (TextStyles::StyleName(GetBoss()->GetDataBase(), uid) == name) return uid;
        return kInvalidUID;
    }
    void AddStyle(IStyleInfo::Kind kind, UID style) override {
        PreDirty();
        list(kind).push_back(style);
    }
    void Properties(PropertySet& p) {
        p.Value("paragraphStyles", paragraph_);
        p.Value("characterStyles", character_);
    }

private:
    const std::vector<UID>& list(IStyleInfo::Kind kind) const {
        return kind == IStyleInfo::kCharacter ? character_ : paragraph_;
    }
    std::vector<UID>& list(IStyleInfo::Kind kind) { return kind == IStyleInfo::kCharacter ? character_ : paragraph_; }
    std::vector<UID> paragraph_, character_;
};
CREATE_HOST_PERSIST_PMINTERFACE(CStyleList, kStyleListImpl);

InterfacePtr<IStyleList> styleList(IDataBase* db) {
    return InterfacePtr<IStyleList>(db, TextStyles::StyleWorkspace(db), IID_ISTYLELIST);
}

// The override as a number, or nothing when it is absent or not wholly a number, so that the next
// source decides. "12.5" gives 12.5; "12pt" gives nothing, because parsing ends before the text
// does.
std::optional<double> number(const TextOverrides& overrides, const std::u16string& name) {
    auto it = overrides.find(name);
    if (it == overrides.end()) return std::nullopt;
    std::string text = HostText::ToUTF8(it->second);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Fills what is still unset in the result from a style and the styles it is based on.
void applyChain(IDataBase* db, UID style, StyleProperties& result) {
    // The depth limit ends a cycle. Going round again is harmless, since a property once filled is
    // not replaced.
    for (int32_t depth = 0; style != kInvalidUID && depth < TextStyles::kMaxBasedOnDepth; ++depth) {
        InterfacePtr<IStyleInfo> info(db, style, IID_ISTYLEINFO);
        // A style that cannot be opened ends the chain; what nearer styles filled in stays.
        if (!info) return;
        const StyleProperties& p = info->GetProperties();
        // The nearest style wins. With 10 points in the style and 12 points and an indent of 18 in
        // its base, the result is 10 and 18. An empty tab list that is set counts as a value and
        // hides the base's tabs.
        auto fill = [](auto& target, const auto& source) {
            if (!target && source) target = source;
        };
        fill(result.pointSize, p.pointSize);
        fill(result.leftIndent, p.leftIndent);
        fill(result.firstLineIndent, p.firstLineIndent);
        fill(result.rightIndent, p.rightIndent);
        fill(result.tabStops, p.tabStops);
        fill(result.breakBefore, p.breakBefore);
        fill(result.fontStyle, p.fontStyle);
        fill(result.fontFamily, p.fontFamily);
        style = info->GetBasedOn();
    }
}

// Text without a style of its own takes the default of that kind; the result is kInvalidUID if
// there is no style list or no default.
UID styleOrDefault(IDataBase* db, IStyleInfo::Kind kind, UID style) {
    if (style != kInvalidUID) return style;
    InterfacePtr<IStyleList> styles = styleList(db);
    return styles ? styles->GetDefaultStyleUID(kind) : kInvalidUID;
}

}  // namespace

namespace TextStyles {

UID StyleWorkspace(IDataBase* db) {
    // The root object of the database is the document, which in turn names the workspace.
    InterfacePtr<IDocument> document(db, db ? db->GetRootUID() : kInvalidUID, IID_IDOCUMENT);
    return document ? document->GetDocWorkSpace() : kInvalidUID;
}

// Has to run before other styles are created, because the first of each kind becomes the default.
// Each kind is tested on its own, so a repeated call adds nothing.
void SetUpDefaults(IDataBase* db) {
    InterfacePtr<IStyleList> styles = styleList(db);
    if (!styles) return;
    if (styles->GetStyleCount(IStyleInfo::kParagraph) == 0)
        CreateStyle(db, IStyleInfo::kParagraph, kDefaultParagraphStyleName, kInvalidUID, {});
    if (styles->GetStyleCount(IStyleInfo::kCharacter) == 0)
        CreateStyle(db, IStyleInfo::kCharacter, kDefaultCharacterStyleName, kInvalidUID, {});
}

UID CreateStyle(IDataBase* db, IStyleInfo::Kind kind, const std::u16string& name, UID basedOn,
                const StyleProperties& properties) {
    InterfacePtr<IStyleList> styles = styleList(db);
    // Tested before NewUID, so a refusal leaves no unused object in the database.
    if (!styles || name.empty() || styles->FindByName(kind, name) != kInvalidUID) return kInvalidUID;
    UID style = db->NewUID(kStyleBoss);
    InterfacePtr<IStyleInfo> info(db, style, IID_ISTYLEINFO);
    info->SetName(name);
    info->SetKind(kind);
    info->SetBasedOn(basedOn);
    info->SetProperties(properties);
    // Listed last, when its name and settings are complete.
    styles->AddStyle(kind, style);
    return style;
}

UID FindStyle(IDataBase* db, IStyleInfo::Kind kind, const std::u16string& name) {
    InterfacePtr<IStyleList> styles = styleList(db);
    return styles ? styles->FindByName(kind, name) : kInvalidUID;
}

std::u16string StyleName(IDataBase* db, UID style) {
    InterfacePtr<IStyleInfo> info(db, style, IID_ISTYLEINFO);
    return info ? info->GetName() : std::u16string();
}

// Works from the nearest source outwards: applyChain fills only what is unset, so whatever is put
// into p first wins. Changing the order of these steps changes which source prevails.
ResolvedStyle Resolve(IDataBase* db, const ParaAttributes& para, const CharAttributes& chars) {
    StyleProperties p;
    p.pointSize = number(chars.overrides, TextOverride::kPointSize);
    if (auto it = chars.overrides.find(TextOverride::kFontStyle); it != chars.overrides.end()) p.fontStyle = it->second;
    if (auto it = chars.overrides.find(TextOverride::kFontFamily); it != chars.overrides.end()) p.fontFamily = it->second;
    applyChain(db, styleOrDefault(db, IStyleInfo::kCharacter, chars.style), p);
    // The paragraph's size counts only if neither the character override nor the character chain
    // gave one. With a paragraph override of 14 and a paragraph style of 10 the result is 14, but
    // a character style of 9 gives 9.
    if (!p.pointSize) p.pointSize = number(para.overrides, TextOverride::kPointSize);
    p.leftIndent = number(para.overrides, TextOverride::kLeftIndent);
    p.firstLineIndent = number(para.overrides, TextOverride::kFirstLineIndent);
    p.rightIndent = number(para.overrides, TextOverride::kRightIndent);
    // The fraction is cut off in the cast. An unreadable override is passed over, leaving the
    // paragraph style to decide.
    if (auto breakBefore = number(para.overrides, TextOverride::kBreakBefore))
        p.breakBefore = static_cast<int32_t>(*breakBefore);
    if (auto it = para.overrides.find(TextOverride::kTabStops); it != para.overrides.end())
        p.tabStops = SplitTabStops(it->second);
    applyChain(db, styleOrDefault(db, IStyleInfo::kParagraph, para.style), p);
    ResolvedStyle r;
    // What no source set falls back to the initial values of ResolvedStyle, such as 12 points.
    r.pointSize = p.pointSize.value_or(r.pointSize);
    r.leftIndent = p.leftIndent.value_or(0);
    r.firstLineIndent = p.firstLineIndent.value_or(0);
    r.rightIndent = p.rightIndent.value_or(0);
    r.tabStops = p.tabStops.value_or(std::vector<double>{});
    r.breakBefore = p.breakBefore.value_or(0);
    r.fontStyle = p.fontStyle.value_or(r.fontStyle);
    r.fontFamily = p.fontFamily.value_or(r.fontFamily);
    return r;
}

// Writes the form SplitTabStops reads: 36 and 72.5 become "36,72.5". The order is kept as given.
std::u16string JoinTabStops(const std::vector<double>& stops) {
    std::string text;
    for (double stop : stops) {
        char buffer[32];
        // Without a format, to_chars writes the shortest text that reads back as the same double,
        // independent of locale; that is at most 24 characters, so the buffer suffices.
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, stop);
        if (!text.empty()) text += ',';
        text.append(buffer, end);
    }
    return HostText::FromUTF8(text);
}

// Reads until the first entry that is not a number and keeps what came before it, in ascending
// order: "72,36,x" gives 36 and 72.
std::vector<double> SplitTabStops(const std::u16string& text) {
    std::vector<double> stops;
    std::string utf8 = HostText::ToUTF8(text);
    const char* p = utf8.data();
    const char* end = p + utf8.size();
    while (p < end) {
        double value = 0;
        auto [next, ec] = std::from_chars(p, end, value);
        if (ec != std::errc()) break;
        stops.push_back(value);
        // Steps over one comma. Any other character stays in place and makes the next parse fail,
        // unless a number can start there.
        p = next < end && *next == ',' ? next + 1 : next;
        if (next == end) break;
    }
    std::sort(stops.begin(), stops.end());
    return stops;
}

}  // namespace TextStyles
