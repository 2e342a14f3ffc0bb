#pragma once
// The limits the host and the plug-ins hold outside input to, each with the reason for its value:
// file sizes of what a user, a script, a flow or the server names, XML read whole, and the budgets
// that keep a job from running on without end. Tests probe each at the limit and one past it.

#include <cstddef>
#include <cstdint>

// A file size limit and what it is for, as a refusal names it ("the limit for a script").
struct dtpFileLimit {
    size_t bytes;
    const char* what;
};

namespace dtpLimits {

// A script with everything it includes: handwritten jobs and their libraries stay far below a
// megabyte; the engine keeps the text, its compiled form and the run's strings side by side.
inline constexpr dtpFileLimit kScriptFile{size_t(16) << 20, "a script"};
// A UI flow file and a flow's "file:" value: a few hundred lines of steps or a typed text.
inline constexpr dtpFileLimit kFlowFile{size_t(1) << 20, "a UI flow"};
// The expected rows a flow compares a tree with: a dump of some thousand rows.
inline constexpr dtpFileLimit kFlowRowsFile{size_t(4) << 20, "a flow's expected rows"};
// A settings file a script loads: one element with some dozen settings.
inline constexpr dtpFileLimit kSettingsFile{size_t(1) << 20, "a settings file"};
// The log-options file: a handful of rules and targets.
inline constexpr dtpFileLimit kLogOptionsFile{size_t(1) << 20, "the log options"};
// A recorded exchange of messages played back in tests and diagnostics.
inline constexpr dtpFileLimit kRecordingFile{size_t(64) << 20, "a message recording"};
// An XML action or an automatic-pagination request read from a file: commands with their place
// data, a few kilobytes each; the element tree read from it costs about ten times its text.
inline constexpr dtpFileLimit kXMLActionFile{size_t(32) << 20, "an XML action"};
// A document of the host's own format: a catalogue of some hundred pages with their stories
// stays below 100 MB; the parsed tree costs about three times the file.
inline constexpr dtpFileLimit kDocumentFile{size_t(512) << 20, "a document"};
// A file sent or stored through the file actions and packages: documents with their images.
inline constexpr dtpFileLimit kTransferFile{size_t(2) << 30, "a transferred file"};
// An XML file imported into a document's structure: tagged content of a few hundred pages.
inline constexpr dtpFileLimit kXMLImportFile{size_t(16) << 20, "an XML import"};

// The highest page number the host gives a page, as layout applications number pages: section
// start numbers above it are refused, and numbers counted on from a section never pass it.
inline constexpr int32_t kMaxPageNumber = 999999;

// A position in a page plan's cell, in millimetres from the page's top left, either way: the
// largest page a layout application makes is about 5.5 m wide, so ten metres holds every cell of
// a page and its pasteboard, and anything beyond (or not finite) is no position on a page.
inline constexpr double kMaxPlanPositionMm = 10000.0;

// XML text read whole into elements (XML actions, server replies handed to the element reader):
// the element tree costs about ten times the text, so 32 MB stays below half a gigabyte.
inline constexpr size_t kMaxXMLTextBytes = size_t(32) << 20;
// Tags in one such text (start, end and empty-element tags, counted by their "<" before the
// reader runs): an element takes one or two tags and costs about a kilobyte in the tree, so a
// million tags stay near half a gigabyte, while the largest action a catalogue sends holds a few
// thousand.
inline constexpr size_t kMaxXMLTags = 1000000;

// The start of a server's error reply kept as the reason of a failure: a sentence or a short
// fault; an error page beyond this adds nothing a log line or an answer can carry.
inline constexpr size_t kMaxServerReasonBytes = 1024;

// A document file name made from a server title (a plan's, a section's), in UTF-8 bytes before its
// extension and the few characters a run adds: file systems hold 255 bytes in one name.
inline constexpr size_t kMaxDocumentTitleBytes = 200;

}  // namespace dtpLimits
