// Lists folders for the host's folder traverser, one folder at a time, sorted by UTF-16 code units.
#include "WFolderTraverser.h"

#include "HostText.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

// Walks folders with a stack instead of recursion: List reads one folder, sorts it and pushes it
// in reverse, and Next pops from the back. A subfolder that may be entered is listed as soon as it
// is popped, so its entries come before its later siblings.
WFolderTraverser::WFolderTraverser(const std::string& folder, bool includeFolders, bool recurse, bool includeHidden,
                                   bool includeDotEntries)
    : includeFolders_(includeFolders), recurse_(recurse), includeHidden_(includeHidden),
      includeDotEntries_(includeDotEntries) {
    List(folder);
}

void WFolderTraverser::List(const std::string& folder) {
    std::vector<std::pair<std::u16string, Entry>> listed;
    std::error_code ec;
    for (const fs::directory_entry& item : fs::directory_iterator(folder, ec)) {
        Entry entry;
        entry.path = item.path().string();
        entry.name = item.path().filename().string();
        if (!includeHidden_ && entry.name.front() == '.') continue;
        std::error_code statusError;
        entry.isLink = item.is_symlink(statusError);
        entry.isFolder = item.is_directory(statusError);
        listed.emplace_back(HostText::FromUTF8(entry.name), std::move(entry));
    }
    // A folder that cannot be opened adds nothing, not even the dot entries.
    if (ec) return;
    std::sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Entry> ordered;
    if (includeFolders_ && includeDotEntries_)
        for (const char* dots : {".", ".."}) ordered.push_back({(fs::path(folder) / dots).string(), dots, true, false});
    for (auto& item : listed) ordered.push_back(std::move(item.second));
    // The back comes out first: a, b, c are pushed as c, b, a.
    pending_.insert(pending_.end(), std::make_move_iterator(ordered.rbegin()), std::make_move_iterator(ordered.rend()));
}

bool WFolderTraverser::Next(Entry& entry) {
    while (!pending_.empty()) {
        entry = std::move(pending_.back());
        pending_.pop_back();
        const bool dotEntry = entry.name == "." || entry.name == "..";
        // Done even when folders are not yielded, so that their files still are. Entering a dot
        // entry would list the same folder or its parent again.
        if (recurse_ && entry.isFolder && !entry.isLink && !dotEntry) List(entry.path);
        if (!entry.isFolder || includeFolders_) return true;
    }
    return false;
}
