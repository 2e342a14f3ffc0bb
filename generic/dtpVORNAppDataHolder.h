#pragma once
// The application settings of the logic plug-in (element "VORNAPPDATA"), stored on the host's
// workspace as one XML text. Both plug-ins read and fill it with their own build of this class,
// so the field order and widths are a contract between them: append, never reorder.
// Also the working folders below the data folder and the sanitising of file names.

#include <cstdint>
#include <string>

class dtpXMLElement;

class dtpVORNAppDataHolder {
public:
    // Presentation source (SD).
    enum { USE_LOCAL = 0, USE_SERVER_DEFAULT = 1, USE_SERVER_RULES = 2 };
    // Working folder kinds of getWorkingFolder.
    enum { kDataFolder = 0, kLogsFolder = 1, kTmpFolder = 2, kScriptsFolder = 3, kCommsFolder = 4,
           kPackageFolder = 5, kFolioFolder = 6 };

    std::u16string PF;       // data folder chosen by the user; empty for the default
    std::u16string TN;       // template name
    int32_t SD = USE_SERVER_DEFAULT;
    bool SC = true;
    bool GP = false;
    bool FS = true;
    double MG = 3.0;
    std::u16string TP;       // template path
    int32_t CS = 0;          // size of the cache of downloaded documents
    std::u16string AL;       // local asset folder
    bool PFV = true;
    bool EDN = false;
    std::u16string NL = u"Notes";  // notes layer
    std::u16string NC;
    bool SAD = false;        // adornment on placed items
    std::u16string TKF;
    bool STFCP = false;
    std::u16string UN;       // user of the last connection
    std::u16string S;        // server of the last connection
    std::u16string V;
    std::u16string DC;
    int32_t PV = 2;          // written as one of "PO" "AO" "PT" "AT" "PL" "AL"
    bool PVSC = true;
    bool TF = true;
    bool ASVU = false;
    bool ASBDB = false;
    bool ARA = false;        // relink assets when a document is opened
    int32_t SA = 1;
    bool ST = true;
    bool SI = true;
    bool ISCS = false;
    bool ISFT = false;
    bool ISSD = false;
    bool SHTM = true;
    std::u16string HTC = u"Cyan";
    int32_t TMM = 1;
    bool UDAP = true;        // prefer the server's asset path over AL
    int32_t MDCC = 0;
    bool SIDAN = false;
    int32_t STO = 900;       // SOAP timeout, seconds
    int32_t MSR = 5;         // retries of server calls
    int32_t CTO = 900;       // HTTP timeout, seconds

    dtpVORNAppDataHolder() = default;
    explicit dtpVORNAppDataHolder(const std::u16string& text);
    dtpVORNAppDataHolder(const dtpVORNAppDataHolder&) = default;
    dtpVORNAppDataHolder& operator=(const dtpVORNAppDataHolder&) = default;
    bool operator==(const dtpVORNAppDataHolder& other) const;
    bool operator!=(const dtpVORNAppDataHolder& other) const { return !(*this == other); }

    void fromString(const std::u16string& text);
    void fromXML(const dtpXMLElement& element);
    dtpXMLElement toXML() const;
    std::u16string toString() const;
    // False when toXML leaves the attribute out.
    bool getAttributeValue(const std::u16string& name, std::u16string& value) const;

    std::u16string getNoteLayerName() const;

    // PF, else the profile folder + "/vorn-dtp/indesign" ("-N" for a host instance above 0) + "/".
    std::u16string getDataFolder() const;
    // Whether both data folders are one location ("/a/b" and "/a/./b/", or a link to it).
    bool hasSameDataFolder(const dtpVORNAppDataHolder& other) const;
    // The folder of a kind below the data folder, ending with "/", created on first use. Each
    // folder made on the way (the data folder too) gets the marker file kMadeFolderMarker.
    std::u16string getWorkingFolder(int32_t kind) const;
    // The same path, created by nobody: for a folder whose absence means something.
    std::u16string getWorkingFolderPath(int32_t kind) const;
    std::u16string getWorkingFile(int32_t kind, const std::u16string& name) const;

    // $HOME (else the password database's home); empty when there is none.
    static std::u16string getUserProfileFolder();
    // Appends "/" unless the path is non-empty and already ends with one, then the component.
    static std::u16string appendPathComponent(const std::u16string& path, const std::u16string& component);
    static bool fileExists(const std::u16string& path);
    // The file the plug-ins put into every folder they make for their data: the start-up clean-up
    // empties only folders that carry it, so that it never removes what a user put there.
    static constexpr const char16_t* kMadeFolderMarker = u".vorn-made";
    static bool isMadeFolder(const std::u16string& folder);
    // Whether a folder may become the data folder: one that does not exist yet (the plug-ins make
    // it), an empty one, or one the plug-ins made.
    static bool isUsableDataFolder(const std::u16string& folder);
    // Replaces each of \ / : * ? " < > | . ; , ^ by "_".
    static std::u16string makeValidFileName(const std::u16string& name);
    // The extension of the documents the plug-ins save.
    static constexpr const char16_t* kDocumentExtension = u".indd";
    // The document file name made from a server title: the title made a valid file name, with
    // control characters replaced by "_" as well, cut to dtpLimits::kMaxDocumentTitleBytes of
    // UTF-8 at a character's end, "Untitled" when nothing is left, then the extension. It never
    // holds a separator, "..", or a control character.
    static std::u16string makeDocumentFileName(const std::u16string& title,
                                               const std::u16string& extension = kDocumentExtension);
};
