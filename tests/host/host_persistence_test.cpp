// Named properties of the stand-in's implementations and the readable form of plug-in data slots.
#include "HostTestSupport.h"
#include "TestFolder.h"

#include "BinaryStream.h"
#include "DocumentModel.h"
#include "PropertySet.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Element type of the "run" list in Sample. It has no operator== of its own, so Sample's
// comparison looks at both fields itself.
struct Run {
    int32_t start = 0;
    std::u16string style = u"default";
};

// Every kind of property once.
struct Sample {
    // The initialisers double as the defaults for absent properties: a field whose name is not
    // found in the data keeps what it held before reading.
    bool flag = false;
    int32_t count = 0;
    int64_t big = 0;
    double real = 0;
    UID uid = kInvalidUID;
    std::u16string text;
    std::vector<UID> uids;
    std::vector<Run> runs;
    // Writing and reading go through these same calls, so names, types and order agree in both
    // directions. The references are non-const because a reading set stores into the fields.
    void Properties(PropertySet& p) {
        p.Value("flag", flag);
        p.Value("count", count);
        p.Value("big", big);
        p.Value("real", real);
        p.Value("uid", uid);
        p.Value("text", text);
        p.Value("uids", uids);
        // The lambda is run for one list element at a time with a set of its own. In the XML form
        // each run becomes a child element with its fields as attributes, while the plain values
        // above are attributes of the parent.
        p.List("run", runs, [](PropertySet& r, Run& run) {
            r.Value("start", run.start);
            r.Value("style", run.style);
        });
    }
    bool operator==(const Sample& o) const {
        // The real number is compared exactly, so its text form must carry enough digits to give
        // back the same double. The sizes are checked before std::equal, which would otherwise
        // read past the end of a shorter second list.
        return std::tie(flag, count, big, real, uid, text, uids) ==
                   std::tie(o.flag, o.count, o.big, o.real, o.uid, o.text, o.uids) &&
               runs.size() == o.runs.size() &&
               std::equal(runs.begin(), runs.end(), o.runs.begin(),
                          [](const Run& a, const Run& b) { return a.start == b.start && a.style == b.style; });
    }
};

Sample filled() {
    // Each value strains a format: 1 << 40 does not fit in 32 bits, 0.1 has no exact binary form,
    // and the text mixes a backslash, control characters, a lone surrogate, XML markup and a
    // character that takes two UTF-16 units. The last run has an empty style.
    return {true, -7, int64_t(1) << 40, 0.1, 42, u"a\\b\r\n\x01\xd800<&\"\u00e9\U0001F600", {3, 5, 8}, {{0, u"x"}, {4, u""}}};
}

TEST(HostProperties, BothFormsReadWhatTheyWrote) {
    Sample original = filled();

    Bytes bytes;
    BinaryStream out(bytes);
    PropertySet positionalOut(&out);
    original.Properties(positionalOut);
    Sample fromBytes;
    BinaryStream in(bytes, nullptr);
    PropertySet positionalIn(&in);
    fromBytes.Properties(positionalIn);
    EXPECT_FALSE(positionalIn.Failed());
    // Reading must use up precisely what was written. Equal fields alone would not show bytes left
    // over at the end.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_TRUE(fromBytes == original);

    pugi::xml_document doc;
    // The flag gives the direction: false for the set that fills the node, true for the one that
    // reads it below.
    PropertySet namedOut(doc.append_child("data"), false);
    original.Properties(namedOut);
    // The tree is saved to text and parsed again instead of being read directly, so the escapes
    // have to survive a real XML parser, which would alter or refuse some of the raw characters.
    std::ostringstream xml;
    doc.save(xml, "", pugi::format_raw);
    pugi::xml_document reread;
    ASSERT_TRUE(reread.load_string(xml.str().c_str()));
    Sample fromXML;
    PropertySet namedIn(reread.child("data"), true);
    fromXML.Properties(namedIn);
    EXPECT_FALSE(namedIn.Failed());
    EXPECT_TRUE(fromXML == original) << xml.str();
    // Readable: plain text stays plain, what XML cannot carry is escaped.
    EXPECT_NE(xml.str().find("text=\"a\\\\b\\u000d\\u000a\\u0001\\ud800&lt;&amp;&quot;\xc3\xa9\xf0\x9f\x98\x80\""),
              std::string::npos)
        << xml.str();
    EXPECT_NE(xml.str().find("uids=\"3 5 8\""), std::string::npos);
    EXPECT_NE(xml.str().find("<run start=\"0\" style=\"x\"/>"), std::string::npos);
}

TEST(HostProperties, MissingValuesKeepTheirDefaultsAndDamagedOnesFail) {
    struct Case {
        const char* xml;
        const char* failedName;  // null: reads
    };
    // The rows separate absent from damaged. No attribute, or an unknown one, is fine, but an
    // empty count is an error and not a zero. 99999999999 is beyond int32_t and 1e400 beyond
    // double. A failure inside a list element is reported under the inner name, "start".
    const Case cases[] = {
        {"<data/>", nullptr},
        {"<data future=\"1\" count=\"3\"><future/></data>", nullptr},
        {"<data count=\"three\"/>", "count"},
        {"<data count=\"\"/>", "count"},
        {"<data count=\"99999999999\"/>", "count"},
        {"<data real=\"1e400\"/>", "real"},
        {"<data uids=\"1 x 3\"/>", "uids"},
        {"<data uids=\"-1\"/>", "uids"},
        {"<data text=\"\\u00\"/>", "text"},
        {"<data text=\"\\q\"/>", "text"},
        {"<data><run start=\"z\"/></data>", "start"},
    };
    for (const Case& c : cases) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(c.xml));
        Sample sample;
        // Set to something other than Sample's own empty text, so the check below can tell a field
        // that was left alone from one that was cleared.
        sample.text = u"default";
        PropertySet p(doc.first_child(), true);
        sample.Properties(p);
        EXPECT_EQ(p.Failed(), c.failedName != nullptr) << c.xml;
        // After a failure only the name is checked; what the other fields hold then is not part of
        // the expectation.
        if (c.failedName) {
            EXPECT_EQ(p.FailedName(), c.failedName) << c.xml;
            continue;
        }
        EXPECT_EQ(sample.text, u"default") << c.xml;
        EXPECT_TRUE(sample.runs.empty());
    }
}

// One host implementation in two versions: the second gained the property "count".
constexpr PMIID IID_ITESTSTICKER{0x99010};
// The interface, the implementation and the library share the number 0x99010. They are IDs of
// different types, so they do not collide.
constexpr ImplementationID kTestStickerImpl{0x99010};

// Both versions implement this one interface, so the test calls them alike whichever of them is
// registered.
class ITestSticker : public IPMUnknown {
public:
    virtual std::u16string Label() const = 0;
    virtual int32_t Count() const = 0;
    virtual void Set(const std::u16string& label, int32_t count) = 0;
};

// The older version: its only stored property is the label. A count passed to Set is dropped.
class StickerV1 : public CPMUnknown<ITestSticker> {
public:
    explicit StickerV1(Boss* boss) : CPMUnknown<ITestSticker>(boss) {}
    std::u16string Label() const override { return label_; }
    int32_t Count() const override { return -1; }
    void Set(const std::u16string& label, int32_t) override {
        // Announces the change before the field is touched, the order persistent implementations
        // follow so that the database learns of the modification.
        PreDirty();
        label_ = label;
    }
    // Not virtual. The node functions call it on the concrete type T, so a derived version hides
    // this one and has to call it explicitly to keep the label.
    void Properties(PropertySet& p) { p.Value("label", label_); }

protected:
    std::u16string label_ = u"none";
};

// The newer version, stored under the same implementation ID as StickerV1. It inherits the label
// and adds the count.
class StickerV2 : public StickerV1 {
public:
    using StickerV1::StickerV1;
    int32_t Count() const override { return count_; }
    void Set(const std::u16string& label, int32_t count) override {
        // The base call also does the PreDirty, so it has to come before count_ changes. The 0 is
        // ignored there.
        StickerV1::Set(label, 0);
        count_ = count;
    }
    void Properties(PropertySet& p) {
        // The inherited property goes first and the new one is appended, so the part both versions
        // know keeps its place.
        StickerV1::Properties(p);
        p.Value("count", count_);
    }

private:
    // 7 differs from the 0 passed to Set in the first host and from StickerV1's -1, so a 7 read
    // back can only be this default.
    int32_t count_ = 7;
};

// Builds the registration node for one version. A function template has its own static per T, so
// V1 and V2 get separate nodes although both carry kTestStickerImpl.
template <class T>
ImplementationNode* stickerNode() {
    // Static because the registry is handed a pointer to it. The create function returns the
    // object as IPMUnknown*, and the other functions cast that same pointer back to T*, so the two
    // casts must stay a pair.
    static ImplementationNode node{
        kTestStickerImpl,
        [](Boss* boss) -> IPMUnknown* { return static_cast<IPMUnknown*>(new T(boss)); },
        [](IPMUnknown* object) { delete static_cast<T*>(object); },
        []() -> size_t { return sizeof(T); },
        [](IPMUnknown* object, IPMStream* stream, ImplementationID) {
            // Wraps the stream in a PropertySet, so the byte form and the named form below share
            // one Properties function.
            PropertySet p(stream);
            static_cast<T*>(object)->Properties(p);
        },
        [](IPMUnknown* object, PropertySet& p) { static_cast<T*>(object)->Properties(p); },
        "Sticker",
        nullptr};
    return &node;
}

template <class T>
void registerSticker(HostApp& app) {
    // Adds the interface to kDocBoss, which is why the tests can ask a document's root UID for
    // ITestSticker.
    app.AddLibrary(PluginID(0x99010), stickerNode<T>(), PlugInResources{{}, {{kDocBoss, {{IID_ITESTSTICKER, kTestStickerImpl}}}}, {}, {}});
}

TEST(HostProperties, ADocumentOpensInHostsBeforeAndAfterAnImplementationGainedAField) {
    // Three hosts in turn, each in its own block so that one is gone before the next registers
    // another version under the same ID: V1 writes, V2 reads that file and writes its own, V1
    // reads the newer one.
    std::string older = TestFile("sticker-v1.vdoc"), newer = TestFile("sticker-v2.vdoc");
    {
        HostApp app;
        registerSticker<StickerV1>(app);
        IDataBase* db = DocumentModel::NewDocument();
        InterfacePtr<ITestSticker>(db, db->GetRootUID(), IID_ITESTSTICKER)->Set(u"old", 0);
        ASSERT_TRUE(DocumentModel::SaveAs(db, older));
    }
    {
        HostApp app;
        registerSticker<StickerV2>(app);
        IDataBase* db = DocumentModel::Open(older);
        ASSERT_NE(db, nullptr);
        InterfacePtr<ITestSticker> sticker(db, db->GetRootUID(), IID_ITESTSTICKER);
        EXPECT_EQ(sticker->Label(), u"old");
        EXPECT_EQ(sticker->Count(), 7);  // the new field's default
        // Filling in the default for a missing field is no change; merely opening an older file
        // must not leave it marked as modified.
        EXPECT_FALSE(db->IsModified());
        sticker->Set(u"new", 3);
        ASSERT_TRUE(DocumentModel::SaveAs(db, newer));
        EXPECT_NE(ReadFile(newer).find("label=\"new\" count=\"3\""), std::string::npos) << ReadFile(newer);
    }
    {
        HostApp app;
        registerSticker<StickerV1>(app);
        IDataBase* db = DocumentModel::Open(newer);
        ASSERT_NE(db, nullptr);  // the unknown field is ignored
        EXPECT_EQ(InterfacePtr<ITestSticker>(db, db->GetRootUID(), IID_ITESTSTICKER)->Label(), u"new");
    }
}

TEST(HostProperties, PlugInSlotsHoldingRecordsAreStoredAsTheirXML) {
    struct Case {
        std::u16string text;
        std::string stored;  // how the file shows the slot
    };
    // The first rows have the plug-ins' spelling, with a space before the closing > or /> of a
    // start tag, and become XML. The rest differ in quotes, spacing, number of roots or content
    // and stay an escaped text attribute, since rebuilding them from XML could not give back the
    // same characters.
    const Case cases[] = {
        {u"<VORNPAGEDATA AS=\"100\" ASO=\"4\" />", "<slot impl=\"0x99001\">\n      <VORNPAGEDATA AS=\"100\" ASO=\"4\" />"},
        {u"<R a=\"&lt;&apos;\" ><C >x y</C><C /></R>", "<R a=\"&lt;'\">"},
        {u"<R >x<C />y</R>", "<R>x<C />y</R>"},
        // Not as the plug-ins write records: kept as text.
        {u"<R a='1'/>", "text=\"&lt;R a='1'/>\""},
        {u"<R >\r\n</R>", "text=\"&lt;R >\\u000d\\u000a&lt;/R>\""},
        {u"<A /><B />", "text=\"&lt;A />&lt;B />\""},
        {u"<A ><!-- c --></A>", "text=\"&lt;A >&lt;!-- c -->&lt;/A>\""},
        {u"plain \u00e9", "text=\"plain \xc3\xa9\""},
        {u"", "text=\"\""},
    };
    std::string first = TestFile("slots-1.vdoc"), second = TestFile("slots-2.vdoc");
    for (const Case& c : cases) {
        HostApp app;
        RegisterTestLibrary(app);
        IDataBase* db = DocumentModel::NewDocument();
        SetTextDirectly(UIDRef(db, db->GetRootUID()), c.text);
        ASSERT_TRUE(DocumentModel::SaveAs(db, first));
        EXPECT_NE(ReadFile(first).find(c.stored), std::string::npos) << ReadFile(first);
        IDataBase* opened = DocumentModel::Open(first);
        ASSERT_NE(opened, nullptr);
        // The text must return character for character, even where the file looks different: the
        // &apos; of the second row is stored as a plain apostrophe and still comes back as &apos;.
        EXPECT_EQ(TextOf(UIDRef(opened, opened->GetRootUID())), c.text);
        EXPECT_FALSE(opened->IsModified());
        ASSERT_TRUE(DocumentModel::SaveAs(opened, second));
        // Saving an opened file unchanged gives the same bytes, so the choice between XML and text
        // is the same on a second pass.
        EXPECT_EQ(ReadFile(first), ReadFile(second));
    }
}

TEST(HostProperties, SlotsThatAreNoTextAreStoredAsBytesAndUnknownOnesKept) {
    std::string path = TestFile("bytes.vdoc"), again = TestFile("bytes-again.vdoc");
    {
        HostApp app;
        IDataBase* db = DocumentModel::NewDocument();
        ASSERT_TRUE(DocumentModel::SaveAs(db, path));
    }
    // A slot of a plug-in that is not loaded, holding a number: kept as it is.
    std::string text = ReadFile(path);
    // Looks for a data element that the host itself writes, to have a place for the extra slot.
    // Without the assert, a failed search would make the insert below throw.
    size_t root = text.find("<data impl=\"0xf0006\"");
    ASSERT_NE(root, std::string::npos);
    text.insert(root, "<slot impl=\"0x99777\" bytes=\"2a000000\" />");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before Open reads it.
    std::ofstream(path, std::ios::binary) << text;
    HostApp app;
    IDataBase* db = DocumentModel::Open(path);
    ASSERT_NE(db, nullptr);
    ASSERT_TRUE(DocumentModel::SaveAs(db, again));
    EXPECT_NE(ReadFile(again).find("<slot impl=\"0x99777\" bytes=\"2a000000\" />"), std::string::npos)
        << ReadFile(again);
}

}  // namespace

namespace {

// A file read while the library of one of its slots was absent (a workspace read before the
// plug-ins load): once the library is there, its implementation reads the slot, and what it then
// stores is written, not the bytes kept from the file.
TEST(HostProperties, ALibraryLoadedAfterReadingReadsItsKeptSlot) {
    const std::string path = TestFile("later.vdoc"), again = TestFile("later-again.vdoc");
    {
        HostApp app;
        RegisterTestLibrary(app);
        IDataBase* db = DocumentModel::NewDocument();
        SetTextDirectly(UIDRef(db, db->GetRootUID()), u"from the first run");
        ASSERT_TRUE(DocumentModel::SaveAs(db, path));
    }
    {
        HostApp app;
        IDataBase* db = DocumentModel::Open(path);
        ASSERT_NE(db, nullptr);
        // Registered only after the file was read, so until here the slot can exist only as kept
        // data. The next TextOf makes the new implementation take it over.
        RegisterTestLibrary(app);
        const UIDRef root(db, db->GetRootUID());
        EXPECT_EQ(TextOf(root), u"from the first run");
        SetTextDirectly(root, u"from the second run");
        ASSERT_TRUE(DocumentModel::SaveAs(db, again));
    }
    HostApp app;
    RegisterTestLibrary(app);
    IDataBase* db = DocumentModel::Open(again);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(TextOf(UIDRef(db, db->GetRootUID())), u"from the second run");
    // Finding the new text is not enough: the old content must be gone as well, or the file would
    // hold the slot twice.
    EXPECT_EQ(ReadFile(again).find("from the first run"), std::string::npos) << ReadFile(again);
}

}  // namespace
