#pragma once
// Hands the link of a placed object ("vorn://product?contextid=...&...") to the server's
// desktop client, which listens on a Unix-domain socket of the user: the path is the log
// options' dynamic value "desktopClientSocket", else "VornRemoteURLConnection" in the user's
// runtime folder ($XDG_RUNTIME_DIR), else in the data folder. The message is the link's UTF-8
// bytes alone; the peer must run as the same user.

#include <string>

class dtpVORNPageItemDataHolder;

// False when the record names no object, the desktop client cannot be reached or it does not
// take the whole link.
bool openInDesktopClient(const dtpVORNPageItemDataHolder& record);
bool sendRemoteURL(const std::u16string& link);
// Appends "&" (unless the link is empty or ends with "?"), the name and the percent-encoded
// value; nothing for an empty value.
void appendURLParameter(std::u16string& link, const char16_t* name, const std::u16string& value);
std::string getDesktopClientSocketPath();
