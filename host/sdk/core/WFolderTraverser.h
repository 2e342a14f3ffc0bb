#pragma once
// The host's folder traverser: yields the entries of one folder (and, when asked, of its subfolders)
// one by one, in name order, so that whatever walks a folder sees the same order on every machine.
//
// @code
//   WFolderTraverser traverser(folder, true, false, true, true);  // the folder's own entries
//   WFolderTraverser::Entry entry;
//   while (traverser.Next(entry))
//       if (!entry.isFolder) HostLog(4, "file %s\n", entry.path.c_str());
// @endcode

#include <string>
#include <vector>

class WFolderTraverser {
public:
    struct Entry {
        std::string path;  // the folder's path joined with the name ("." and ".." too)
        std::string name;
        bool isFolder = false;  // a folder, or a link to one
        bool isLink = false;    // a symbolic link, whatever it points to
    };

    // includeFolders: folders are yielded too, else only the other entries. recurse: a subfolder's
    // entries follow it (links to folders are never entered, so no walk can loop). includeHidden:
    // names starting with "." are yielded. includeDotEntries: each listed folder starts with "." and
    // "..", when folders are yielded. A folder that cannot be read yields nothing.
    WFolderTraverser(const std::string& folder, bool includeFolders, bool recurse, bool includeHidden,
                     bool includeDotEntries);

    // The next entry; false once every entry was yielded.
    bool Next(Entry& entry);

private:
    void List(const std::string& folder);

    bool includeFolders_;
    bool recurse_;
    bool includeHidden_;
    bool includeDotEntries_;
    // Entries still to yield, the next one last, so that a subfolder's listing goes on top.
    std::vector<Entry> pending_;
};
