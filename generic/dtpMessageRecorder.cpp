// Recording of the server traffic into numbered private files, and its replay.
#include "dtpMessageRecorder.h"

#include "dtpBoundedRead.h"
#include "dtpFormat.h"
#include "dtpLog.h"
#include "dtpOwners.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

namespace {
// Stores server traffic as numbered files in the comms folder and, during playback, hands the
// recorded responses back piece by piece. Requests and responses have separate counters that
// supply the numbers. Action and connect files borrow the current response number without
// advancing it, which ties them to the response taken next. startPlayback chooses the folder
// before anything is read, and setResponseCounter chooses where in the sequence reading begins.
const uint64_t kLastNumber = 99999;

bool readWholeFile(const std::string& path, std::string& bytes) {
    std::string error;
    return dtpBoundedRead::readFile(path, dtpLimits::kRecordingFile, bytes, error);
}

// Takes the text by value, so the caller's string stays unmasked.
std::string masked(std::string text, dtpLog::MaskForm form = dtpLog::MaskForm::kFixed) {
    dtpLog::maskSecrets(text, form);
    return text;
}
}  // namespace

bool dtpMessageRecorder::writePrivateFile(const std::string& path, const void* data, size_t size) {
    // The mode given here applies only to a newly created file and is subject to the umask, hence
    // the fchmod below for one that already exists. O_NOFOLLOW makes the call fail when the last
    // part of the path is a symbolic link.
    const dtpDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!file.valid()) return false;
    ::fchmod(file.get(), 0600);
    return file.writeAll(data, size);
}

dtpMessageRecorder& dtpMessageRecorder::getInstance() {
    static dtpMessageRecorder instance;
    return instance;
}

bool dtpMessageRecorder::isRecording() {
    dtpLog& log = dtpLog::getInstance();
    // Playback rules out recording, so a replay does not write its own messages over the files it
    // reads.
    return !playback && log.isConfigured() && log.isEnabled(dtpLog::kMsgRecord, kStateCategory);
}

std::string dtpMessageRecorder::numberedName(uint64_t number, const char* suffix) {
    return dtpFormat("%05llu%s", static_cast<unsigned long long>(number), suffix);
}

uint64_t dtpMessageRecorder::take(uint64_t& counter) {
    const uint64_t number = counter;
    // The caller gets the number from before the step. After 99999 comes 1, which keeps the names
    // at five digits; from then on older files are overwritten.
    counter = counter >= kLastNumber ? 1 : counter + 1;
    return number;
}

void dtpMessageRecorder::setResponseCounter(uint64_t value) {
    responseCounter = value;
    // A response read only in part is dropped, so the next read opens the file with the new
    // number.
    responseOpen = false;
}

std::string dtpMessageRecorder::commsFile(const std::string& name) {
    const std::u16string folder =
        dtpVORNUtils::getVORNAppDataHolder().getWorkingFolder(dtpVORNAppDataHolder::kCommsFolder);
    const std::string path = dtpVORNStringUtils::toUTF8(folder);
    ::chmod(path.c_str(), 0700);
    // The name is appended directly, so the folder path has to end in a separator. An empty name
    // gives the folder itself, which startPlayback relies on.
    return path + name;
}

void dtpMessageRecorder::writeRecordingFile(const std::string& name, const std::string& bytes) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, "record", "to file %s\n", name.c_str());
    if (!writePrivateFile(commsFile(name), bytes.data(), bytes.size()))
        DTP_LOG(dtpLog::kWarning, "recording file %s not written: %s\n", name.c_str(), std::strerror(errno));
}

void dtpMessageRecorder::logCommsMessage(const char* data, size_t count, bool isResponse) {
    if (!dtpLog::getInstance().isConfigured()) return;
    const std::string name = isResponse ? numberedName(take(responseCounter), "_Response.txt")
                                        : numberedName(take(requestCounter), "_Request.txt");
    // A reply is replayed later: its masked values keep their length, which its header announces.
    writeRecordingFile(name, masked(std::string(data, count),
                                    isResponse ? dtpLog::MaskForm::kSameLength : dtpLog::MaskForm::kFixed));
}

void dtpMessageRecorder::logActionInstruction(int32_t code) {
    if (!dtpLog::getInstance().isConfigured()) return;
    const uint32_t value = static_cast<uint32_t>(code);
    // Lowest byte first, whatever the machine's own order: 258 is stored as 2, 1, 0, 0 and
    // readActionInstruction puts it together again as 2 + 1 * 256.
    const char bytes[4] = {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 24)};
    writeRecordingFile(numberedName(responseCounter, "_Action.dat"), std::string(bytes, 4));
}

void dtpMessageRecorder::logActionParameters(const std::u16string& parameters) {
    if (!dtpLog::getInstance().isConfigured()) return;
    writeRecordingFile(numberedName(responseCounter, "_ActionParameters.txt"),
                       masked(dtpVORNStringUtils::toUTF8(parameters)));
}

std::u16string dtpMessageRecorder::getDocumentFile(uint64_t number) {
    return dtpVORNStringUtils::fromUTF8(commsFile(numberedName(number, "_Document.indd")));
}

void dtpMessageRecorder::logConnect(const std::u16string& server, const std::u16string& user) {
    if (!dtpLog::getInstance().isConfigured()) return;
    // The third line is a fixed word that readConnect later returns as the password; no real one
    // is passed in here.
    writeRecordingFile(numberedName(responseCounter, "_Connect.txt"),
                       dtpVORNStringUtils::toUTF8(server) + "\n" + dtpVORNStringUtils::toUTF8(user) + "\nrecorded\n");
}

void dtpMessageRecorder::logPreferences(const std::u16string& settingsText, const std::u16string& folder) {
    const std::string path =
        dtpVORNStringUtils::toUTF8(dtpVORNAppDataHolder::appendPathComponent(folder, u"Preferences.txt"));
    const std::string text = masked(dtpVORNStringUtils::toUTF8(settingsText));
    if (!writePrivateFile(path, text.data(), text.size()))
        DTP_LOG(dtpLog::kWarning, "settings of the recording not written to %s: %s\n", path.c_str(),
                std::strerror(errno));
}

void dtpMessageRecorder::startPlayback(const std::string& folder) {
    recordingFolder = folder.empty() ? commsFile("") : folder;
    if (recordingFolder.back() != '/') recordingFolder += '/';
    // Downloads start again at 1, while responseCounter keeps its value.
    downloadCounter = 1;
    responseOpen = false;
    playback = true;
}

// Each call delivers at most capacity bytes of the current response, without a closing NUL: ten
// bytes read with a capacity of 4 arrive as 4, 4 and 2. A result of 0 can mean an unreadable or
// empty file.
size_t dtpMessageRecorder::readStandAlone(char* buffer, size_t capacity) {
    if (!responseOpen) {
        // The number is used up even if the reading fails, so the next call tries the following
        // file.
        const std::string path = recordingFolder + numberedName(take(responseCounter), "_Response.txt");
        DTP_LOG_CATEGORY(dtpLog::kDebug, "replay", "reading soap response from %s\n", path.c_str());
        if (!readWholeFile(path, currentResponse)) return 0;
        currentOffset = 0;
        responseOpen = true;
    }
    const size_t n = std::min(capacity, currentResponse.size() - currentOffset);
    currentResponse.copy(buffer, n, currentOffset);
    currentOffset += n;
    // Closed together with the last byte, so the next call goes straight on to the next file with
    // no 0 in between. The caller has to recognise the end of a message from its content.
    if (currentOffset >= currentResponse.size()) responseOpen = false;
    return n;
}

void dtpMessageRecorder::readActionInstruction(const std::string& fileName, int32_t& code) {
    const std::string path = recordingFolder + fileName;
    std::string bytes;
    if (!readWholeFile(path, bytes)) {
        DTP_ERROR_ALERT(("Unable to find file " + path + "\n").c_str(), false);
        return;
    }
    // A file that is too short leaves code as it was, like a missing one, but without an alert.
    if (bytes.size() < 4) return;
    // Going through unsigned char keeps a byte such as 0xFF from being sign-extended and setting
    // all the higher bits.
    const auto b = [&](int i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])); };
    code = static_cast<int32_t>(b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24);
}

void dtpMessageRecorder::readRecordedFile(const std::string& fileName, std::string& text) {
    std::string bytes;
    // Appends to what text already holds; an unreadable file changes nothing and raises no alert.
    if (readWholeFile(recordingFolder + fileName, bytes)) text += bytes;
}

void dtpMessageRecorder::readPreferences(std::u16string& text) {
    const std::string path = recordingFolder + "Preferences.txt";
    std::string bytes;
    if (!readWholeFile(path, bytes)) {
        DTP_ERROR_ALERT(("Unable to find file " + path + "\n").c_str(), false);
        return;
    }
    text = dtpVORNStringUtils::fromUTF8(bytes);
}

void dtpMessageRecorder::readConnect(std::u16string& server, std::u16string& user, std::string& password) {
    std::string bytes;
    // Looks up the number without taking it, just as logConnect does, so both name the same file.
    // If it cannot be read, the three arguments keep their values.
    if (!readWholeFile(recordingFolder + numberedName(responseCounter, "_Connect.txt"), bytes)) return;
    std::istringstream lines(bytes);
    std::string line[3];
    for (auto& l : line) {
        std::getline(lines, l);
        // Removes the carriage return of a file with CR LF line ends. Lines missing at the end of
        // the file stay empty strings.
        if (!l.empty() && l.back() == '\r') l.pop_back();
    }
    server = dtpVORNStringUtils::fromUTF8(line[0]);
    user = dtpVORNStringUtils::fromUTF8(line[1]);
    password = line[2];
}

// Assigning a fresh object returns the counters, the playback state and any half-read response to
// their initial values in one step.
void dtpMessageRecorder::reset() { *this = dtpMessageRecorder(); }
