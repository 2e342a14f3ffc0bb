#pragma once
// The XML-file import into an element: the command (kImportXMLFileCmdBoss) takes an import data
// object (kImportXMLDataBoss) in its object slot; the data names the file and the element whose
// content the file's root element replaces. Import options live on the document's workspace and on
// the data object (which takes a copy of the document's).
//
//   InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kImportXMLFileCmdBoss));
//   InterfacePtr<IImportXMLData> data(static_cast<IImportXMLData*>(CreateObject(kImportXMLDataBoss, IID_IIMPORTXMLDATA)));
//   data->Set(db, path, elementRef, 0);
//   InterfacePtr<IPMUnknownData>(cmd, IID_IPMUNKNOWNDATA)->SetPMUnknown(data.get());
//   CmdUtils::ProcessCommand(cmd.get());

#include "IPMUnknown.h"
#include "TextIDs.h"
#include "UIDRef.h"

#include <string>

class IDataBase;

// An object handed to a command; the slot keeps it counted.
class IPMUnknownData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IPMUNKNOWNDATA.value };
    virtual void SetPMUnknown(IPMUnknown* object) = 0;
    // Not counted for the caller; null when empty.
    virtual IPMUnknown* GetPMUnknown() const = 0;
};

class IXMLImportOptions : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IXMLIMPORTOPTIONS.value };
    // Text of only white space between elements is imported too (line ends become paragraph ends).
    virtual bool GetKeepWhiteSpace() const = 0;
    virtual void SetKeepWhiteSpace(bool keep) = 0;
    virtual void CopyFrom(const IXMLImportOptions* other) = 0;
};

class IImportXMLData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IIMPORTXMLDATA.value };
    // The UTF-8 file (path as the platform names it) and the text-range element it goes into. The
    // mode is kept for the callers' form; the stand-in knows one: the element's content is replaced.
    virtual void Set(IDataBase* db, const std::string& file, const UIDRef& element, int32_t mode) = 0;
    virtual IDataBase* GetDataBase() const = 0;
    virtual const std::string& GetFile() const = 0;
    virtual UIDRef GetElement() const = 0;
};
