#pragma once
// Recording and replay of the server traffic, part of the process-wide log. While the log
// category "commsState" has a rule of level "msgrecord", every block the SOAP engine sends or
// receives is written to a numbered file of the comms working folder, together with the
// recordable actions and the settings; a replay later reads the answers from such a folder
// instead of the server. Recording files are masked like log lines and readable by their owner
// only.
//
// Files: NNNNN_Request.txt, NNNNN_Response.txt, NNNNN_Action.dat (the action code, 32-bit
// little-endian), NNNNN_ActionParameters.txt, NNNNN_Document.indd, NNNNN_Connect.txt (server,
// user and a placeholder password, one per line) and Preferences.txt. NNNNN is a counter written
// with five digits that starts again at 1 after 99999.

#include <cstddef>
#include <cstdint>
#include <string>

class dtpMessageRecorder {
public:
    // The log category whose "msgrecord" rule turns the recording on.
    static constexpr const char* kStateCategory = "commsState";

    static dtpMessageRecorder& getInstance();

    // True while the log is configured, "commsState" lets level 6 through and no replay runs.
    bool isRecording();

    // Recording; each does nothing while the log is not configured.
    void logCommsMessage(const char* data, size_t count, bool isResponse);
    void logActionInstruction(int32_t code);
    void logActionParameters(const std::u16string& parameters);
    // Path under which the action's document copy is saved (the caller saves it through its
    // document helper, then clears the record-document-pending flag and resets the download
    // counter).
    std::u16string getDocumentFile(uint64_t number);
    // Written by the user-interface plug-in's log-in while recording; the password is never
    // recorded, a replay takes every answer from the recording.
    void logConnect(const std::u16string& server, const std::u16string& user);
    // The settings text as UTF-8 into folder + "Preferences.txt"; works also before configuration.
    static void logPreferences(const std::u16string& settingsText, const std::u16string& folder);

    // Replay. An empty folder means the comms working folder.
    void startPlayback(const std::string& folder);
    void stopPlayback() { playback = false; }
    bool isPlayback() const { return playback; }
    const std::string& getRecordingFolder() const { return recordingFolder; }

    // The SOAP engine's receive function during replay: the next bytes of the recorded
    // responses, file by file. A file larger than the buffer is continued on the next call;
    // 0 at the end of a missing file.
    size_t readStandAlone(char* buffer, size_t capacity);
    // The action code of the named file of the recording folder; alerts and leaves the code as
    // it was when the file cannot be read.
    void readActionInstruction(const std::string& fileName, int32_t& code);
    // Appends the named file's bytes; nothing when it cannot be read.
    void readRecordedFile(const std::string& fileName, std::string& text);
    // "Preferences.txt" of the recording folder; alerts and leaves the text when missing.
    void readPreferences(std::u16string& text);
    // The NNNNN_Connect.txt of the response counter: three lines.
    void readConnect(std::u16string& server, std::u16string& user, std::string& password);

    uint64_t getRequestCounter() const { return requestCounter; }
    uint64_t getResponseCounter() const { return responseCounter; }
    void setResponseCounter(uint64_t value);
    int32_t getDownloadCounter() const { return downloadCounter; }
    void setDownloadCounter(int32_t value) { downloadCounter = value; }
    bool isRecordDocumentPending() const { return recordDocumentPending; }
    void setRecordDocumentPending(bool value) { recordDocumentPending = value; }
    bool isPlaybackDocumentPending() const { return playbackDocumentPending; }
    void setPlaybackDocumentPending(bool value) { playbackDocumentPending = value; }

    // "00042_Response.txt" for 42.
    static std::string numberedName(uint64_t number, const char* suffix);
    // Creates or truncates a recording file readable by its owner only, never through a link
    // planted at the path; false when it cannot be written.
    [[nodiscard]] static bool writePrivateFile(const std::string& path, const void* data, size_t size);
    // Back to the state at creation.
    void reset();

private:
    dtpMessageRecorder() = default;

    // Uses the counter's number and advances it.
    static uint64_t take(uint64_t& counter);
    std::string commsFile(const std::string& name);
    void writeRecordingFile(const std::string& name, const std::string& bytes);

    uint64_t requestCounter = 1;
    uint64_t responseCounter = 1;
    bool recordDocumentPending = false;
    bool playbackDocumentPending = false;
    bool playback = false;
    std::string recordingFolder;
    int32_t downloadCounter = 1;
    // Replay position inside the response file being read.
    std::string currentResponse;
    size_t currentOffset = 0;
    bool responseOpen = false;
};
