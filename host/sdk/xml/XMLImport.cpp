// The XML-file import into an element, its command and the objects the command takes.
#include "XMLImport.h"

#include "CPMUnknown.h"
#include "Command.h"
#include "ErrorUtils.h"
#include "HostLog.h"
#include "HostText.h"
#include "IDataBase.h"
#include "ITextModel.h"
#include "IXMLElement.h"
#include "IXMLImport.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "PropertySet.h"
#include "XMLStructure.h"
#include "dtpBoundedRead.h"

#include <pugixml.hpp>


namespace XMLImport {
namespace {

// Parses an XML document and writes it between the two markers of a text-range element, and wraps
// that work in a host command. ImportInto finds the markers, parses, checks the depth, clears the
// old text and hands one cursor to Importer, which walks the nodes recursively, inserting text and
// marking nested elements while the cursor moves past what was written. The command holds no
// arguments itself: its slot carries an object from which query fetches the database, file and
// element, and the options are asked of that same object. Do reports a failure through the global
// error code.
bool withinDepth(const pugi::xml_node& node, int depth) {
    // The document element is depth 0, so an element 64 levels below it passes and one at 65 is
    // refused. Returning before the children are looked at also bounds this recursion, and with it
    // that of Importer::content, which runs only after this check.
    if (depth > kMaxDepth) return false;
    for (const pugi::xml_node& child : node.children())
        if (child.type() == pugi::node_element && !withinDepth(child, depth + 1)) return false;
    return true;
}

bool isWhiteSpace(const std::u16string& text) {
    return text.find_first_not_of(u" \t\r\n") == std::u16string::npos;
}

// Line ends of the file (already LF) become the story's paragraph ends.
std::u16string storyText(const char* value) {
    std::u16string text = HostText::FromUTF8(value);
    for (char16_t& c : text)
        if (c == u'\n') c = u'\r';
    return text;
}

class Importer {
public:
    Importer(IDataBase* db, ITextModel* model, bool keepWhiteSpace)
        : db_(db), model_(model), story_(GetUID(model)), keepWhiteSpace_(keepWhiteSpace) {}

    // Imports the node's content at the cursor, which ends after it.
    bool content(const pugi::xml_node& node, int32_t& cursor) {
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                std::u16string text = storyText(child.value());
                // The parser is told to deliver blank text nodes, so whether they are dropped is
                // decided here; text with any other character keeps its blanks either way.
                if (text.empty() || (!keepWhiteSpace_ && isWhiteSpace(text))) continue;
                if (!model_->Insert(cursor, text)) return false;
                cursor += static_cast<int32_t>(text.size());
            } else if (child.type() == pugi::node_element) {
                // The empty range gets two adjacent markers, which the child's content then pushes
                // apart. For an element holding "hi" at cursor 5 they stand at 5 and 6; the text
                // goes in at 6, the end marker moves to 8 and the cursor leaves at 9.
                UID element = XMLStructure::MarkRange(db_, story_, cursor, cursor, HostText::FromUTF8(child.name()));
                if (element == kInvalidUID) return false;
                setAttributes(element, child);
                ++cursor;  // inside its markers
                if (!content(child, cursor)) return false;
                ++cursor;  // past its end marker
            }
        }
        return true;
    }

    // Sets only what the node names: nothing here removes an attribute the element already has.
    void setAttributes(UID element, const pugi::xml_node& node) {
        InterfacePtr<IXMLElement> e(db_, element, IID_IXMLELEMENT);
        for (const pugi::xml_attribute& a : node.attributes())
            e->SetAttribute(HostText::FromUTF8(a.name()), HostText::FromUTF8(a.value()));
    }

private:
    IDataBase* db_;
    // Borrowed: the InterfacePtr in ImportInto is declared before the importer and so outlives it.
    ITextModel* model_;
    UID story_;
    bool keepWhiteSpace_;
};

}  // namespace

bool ImportInto(IDataBase* db, UID element, const std::string& xml, bool keepWhiteSpace) {
    auto [start, end] = XMLStructure::MarkerPositions(db, element);
    InterfacePtr<IXMLElement> target(db, element, IID_IXMLELEMENT);
    if (start < 0 || !target) return false;
    pugi::xml_document doc;
    // No parse_doctype: a DTD is skipped, never read, and no entity of it is expanded.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size(), options, pugi::encoding_utf8);
    pugi::xml_node root = doc.document_element();
    // A document without any element already fails the parse, so a good parse that ends up here
    // can only be too deep.
    if (!parsed || !root || !withinDepth(root, 0)) {
        HostLog(1, "XML import: %s\n", parsed ? "the document nests too deep" : parsed.description());
        return false;
    }
    InterfacePtr<ITextModel> model(db, target->GetContentUID(), IID_ITEXTMODEL);
    // First step that changes the story, so it must stay behind all checks of the XML. With
    // markers at 10 and 15 it deletes from 11 up to 15, leaving both markers; at 10 and 11 there
    // is nothing to delete.
    if (!model || (end > start + 1 && !model->Delete(start + 1, end))) return false;
    Importer importer(db, model.get(), keepWhiteSpace);
    // The target takes the attributes of the document element but keeps its own tag; the name of
    // the document element is not used.
    importer.setAttributes(element, root);
    int32_t cursor = start + 1;
    return importer.content(root, cursor);
}

}  // namespace XMLImport

namespace {

class CPMUnknownData : public CPMUnknown<IPMUnknownData> {
public:
    explicit CPMUnknownData(Boss* boss) : CPMUnknown<IPMUnknownData>(boss) {}
    void SetPMUnknown(IPMUnknown* object) override {
        // The new reference is taken before the old one is dropped, so setting the object already
        // held cannot free it.
        if (object) object->AddRef();
        object_.reset(object);
    }
    IPMUnknown* GetPMUnknown() const override { return object_.get(); }

private:
    InterfacePtr<IPMUnknown> object_;
};
CREATE_PMINTERFACE(CPMUnknownData, kPMUnknownDataImpl);

class CXMLImportOptions : public CPMUnknown<IXMLImportOptions> {
public:
    explicit CXMLImportOptions(Boss* boss) : CPMUnknown<IXMLImportOptions>(boss) {}
    bool GetKeepWhiteSpace() const override { return keepWhiteSpace_; }
    void SetKeepWhiteSpace(bool keep) override { SetPersistent(keepWhiteSpace_, keep); }
    void CopyFrom(const IXMLImportOptions* other) override {
        if (other) SetKeepWhiteSpace(other->GetKeepWhiteSpace());
    }
    void Properties(PropertySet& p) { p.Value("keepWhiteSpace", keepWhiteSpace_); }

private:
    // Keeping is also what Do falls back to when the data object has no options; change both
    // together.
    bool keepWhiteSpace_ = true;
};
CREATE_HOST_PERSIST_PMINTERFACE(CXMLImportOptions, kXMLImportOptionsImpl);

class CImportXMLData : public CPMUnknown<IImportXMLData> {
public:
    explicit CImportXMLData(Boss* boss) : CPMUnknown<IImportXMLData>(boss) {}
    void Set(IDataBase* db, const std::string& file, const UIDRef& element, int32_t) override {
        // Only the database of this reference is used; it names no object.
        database_ = UIDRef(db, kInvalidUID);
        file_ = file;
        element_ = element;
    }
    IDataBase* GetDataBase() const override { return database_.GetDataBase(); }
    const std::string& GetFile() const override { return file_; }
    UIDRef GetElement() const override { return element_; }

private:
    UIDRef database_;
    std::string file_;
    UIDRef element_;
};
CREATE_PMINTERFACE(CImportXMLData, kImportXMLDataImpl);

// Reads the file of its data object into the data's element; a missing object, an unreadable or
// oversized file, or XML the import refuses fail the command, which leaves the story as it was.
class CImportXMLFileCmd : public Command {
public:
    explicit CImportXMLFileCmd(Boss* boss) : Command(boss) {}

protected:
    void SetUpTarget() override {
        InterfacePtr<IImportXMLData> data(query());
        SetTarget(data ? data->GetDataBase() : nullptr);
    }
    void Do() override {
        InterfacePtr<IImportXMLData> data(query());
        InterfacePtr<IXMLImportOptions> options(data, IID_IXMLIMPORTOPTIONS);
        std::string xml;
        // The order matters: the element must belong to the database the command was set up on
        // before the file is read, and the story is touched only after a successful read.
        bool done = data && data->GetElement().GetDataBase() && data->GetElement().GetDataBase() == GetTarget() &&
                    read(data->GetFile(), xml) &&
                    XMLImport::ImportInto(GetTarget(), data->GetElement().GetUID(), xml,
                                          !options || options->GetKeepWhiteSpace());
        if (!done) ErrorUtils::PMSetGlobalErrorCode(kFailure);
    }
    PMString* CreateName() override { return new PMString("Import XML"); }

private:
    // The result carries a reference of its own, which the caller's InterfacePtr takes over; null
    // when the slot is missing, empty or holds an object without this interface.
    IImportXMLData* query() const {
        InterfacePtr<IPMUnknownData> slot(this, IID_IPMUNKNOWNDATA);
        IPMUnknown* object = slot ? slot->GetPMUnknown() : nullptr;
        return object ? static_cast<IImportXMLData*>(object->QueryInterface(IID_IIMPORTXMLDATA)) : nullptr;
    }
    static bool read(const std::string& path, std::string& out) {
        std::string error;
        if (dtpBoundedRead::readFile(path, dtpLimits::kXMLImportFile, out, error)) return true;
        HostLog(1, "XML import: %s\n", error.c_str());
        return false;
    }
};
CREATE_PMINTERFACE(CImportXMLFileCmd, kImportXMLFileCmdImpl);

}  // namespace
