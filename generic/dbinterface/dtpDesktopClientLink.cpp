// Sends the link of a placed object to the desktop client over the user's Unix-domain socket.
#include "dtpDesktopClientLink.h"

#include "dtpCurlWrapper.h"
#include "dtpDBInterface.h"
#include "dtpLog.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {
const char kSocketName[] = "VornRemoteURLConnection";
// A desktop client that takes longer than this to read the link is not waited for.
const int kSendTimeoutSeconds = 5;
}  // namespace

std::string getDesktopClientSocketPath() {
    const std::string configured = dtpLog::getInstance().getDynamicConfig("desktopClientSocket");
    if (!configured.empty()) return configured;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // An empty variable is treated like a missing one; folder.back() below needs at least one
    // character.
    if (runtime && *runtime) {
        std::string folder = runtime;
        if (folder.back() != '/') folder += '/';
        return folder + kSocketName;
    }
    return dtpVORNStringUtils::toUTF8(dtpVORNUtils::getVORNAppDataHolder().getWorkingFile(
        dtpVORNAppDataHolder::kDataFolder, dtpVORNStringUtils::fromUTF8(kSocketName)));
}

void appendURLParameter(std::u16string& link, const char16_t* name, const std::u16string& value) {
    if (value.empty()) return;
    if (!link.empty() && link.back() != u'?') link += u'&';
    link += name;
    link += dtpVORNStringUtils::fromUTF8(dtpCurlWrapper::urlEscape(value));
}

bool openInDesktopClient(const dtpVORNPageItemDataHolder& record) {
    if (record.object.isEmpty()) return false;
    std::u16string link = u"vorn://";
    std::u16string editor;
    switch (dtpDBInterface::getObjectKindCode(record.object)) {
    case 1: link += u"product?"; editor = u"Product"; break;
    case 2: link += u"asset?"; editor = u"Asset"; break;
    case 3: link += u"classification?"; editor = u"Classification"; break;
    default: break;
    }
    appendURLParameter(link, u"contextid=", record.getContextID().id);
    appendURLParameter(link, u"workspaceid=", record.getWorkspaceID().id);
    appendURLParameter(link, u"editor=", editor);
    appendURLParameter(link, u"id=", record.object.objectID);
    return sendRemoteURL(link);
}

bool sendRemoteURL(const std::u16string& link) {
    const std::string bytes = dtpVORNStringUtils::toUTF8(link);
    const std::string path = getDesktopClientSocketPath();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must fit with its terminating zero, which the memcpy below copies too. On Linux
    // sun_path has 108 bytes, so a path of 107 bytes passes and one of 108 is turned down.
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool sent = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        // The link goes only to a desktop client of this user.
        ucred peer{};
        socklen_t size = sizeof peer;
        // The kernel reports the peer's user, so the check does not depend on who could create a
        // file at that path. It has to stand before the first send.
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid()) {
            timeval timeout{kSendTimeoutSeconds, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
            size_t written = 0;
            while (written < bytes.size()) {
                // A stream socket may take fewer bytes than offered, so the next call starts at
                // written. MSG_NOSIGNAL turns a closed peer into an error return instead of a
                // SIGPIPE that would end the process.
                const ssize_t n = ::send(fd, bytes.data() + written, bytes.size() - written, MSG_NOSIGNAL);
                if (n <= 0) break;
                written += static_cast<size_t>(n);
            }
            sent = true;
        } else {
            DTP_LOG(1, "The desktop client socket '%s' belongs to another user; the link is not sent\n", path.c_str());
        }
    }
    ::close(fd);
    return sent;
}
