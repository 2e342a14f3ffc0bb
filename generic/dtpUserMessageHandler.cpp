// The installed user-message handler, and the recorder that stands in until a host installs one.
#include "dtpUserMessageHandler.h"

#include "dtpVORNStringUtils.h"

#include <atomic>

namespace {

std::atomic<dtpUserMessageHandler*> installed{nullptr};

// A headless run may alert for as long as it runs; the recorder keeps the newest messages.
const size_t kMaxRecorded = 1000;

}  // namespace

dtpUserMessageHandler& dtpUserMessageHandler::current() {
    dtpUserMessageHandler* handler = installed.load();
    return handler ? *handler : dtpUserMessageRecorder::getInstance();
}

void dtpUserMessageHandler::install(dtpUserMessageHandler* handler) { installed.store(handler); }

dtpUserMessageRecorder& dtpUserMessageRecorder::getInstance() {
    static dtpUserMessageRecorder recorder;
    return recorder;
}

// Without the host's string tables a key is shown as it is written.
std::u16string dtpUserMessageRecorder::translate(const std::string& keyOrText) {
    return dtpVORNStringUtils::fromUTF8(keyOrText);
}

void dtpUserMessageRecorder::showAlert(int32_t kind, const std::u16string& text) {
    std::lock_guard<std::mutex> lock(recordLock);
    record({kAlert, kind, text});
}

bool dtpUserMessageRecorder::askUser(const std::string&, const std::string&, const std::string&, const std::string&,
                                     const dtpPageItem*, int32_t, int32_t&) {
    return false;  // no user interface: the caller alerts and takes the default answer
}

bool dtpUserMessageRecorder::confirm(const std::u16string& text) {
    std::lock_guard<std::mutex> lock(recordLock);
    record({kConfirm, 0, text});
    return true;  // "OK" is the default button
}

bool dtpUserMessageRecorder::confirmOverwrite(const std::u16string& text) {
    std::lock_guard<std::mutex> lock(recordLock);
    record({kConfirm, 0, text});
    return false;  // nobody said yes: the file stays
}

void dtpUserMessageRecorder::record(Message message) {
    if (recorded.size() >= kMaxRecorded) recorded.erase(recorded.begin());
    recorded.push_back(std::move(message));
}

void dtpUserMessageRecorder::selectPageItem(const dtpPageItem*) {}

std::vector<dtpUserMessageRecorder::Message> dtpUserMessageRecorder::messages() {
    std::lock_guard<std::mutex> lock(recordLock);
    return recorded;
}

void dtpUserMessageRecorder::clear() {
    std::lock_guard<std::mutex> lock(recordLock);
    recorded.clear();
}
