// vorntestbrowser: the browser of the browser log-in's tests. It opens the authorisation request
// it is given, fills the test server's log-in form as a user would and follows the provider's
// redirect to the plug-in's loopback listener, over libcurl.
//
//   VORN_TEST_BROWSER_CA=ca.pem VORN_TEST_BROWSER_PASSWORD_FILE=demo.pw vorntestbrowser URL
//
// VORN_TEST_BROWSER_USER names the user ("demo" unless set). Nothing it prints holds the URL, the
// code or the password. Exit status 0 when the listener answered 200, else 1; 2 for a wrong call.

#include <curl/curl.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Runs three HTTP exchanges in a fixed order, each on a curl handle of its own: a GET of the given
// URL for the form, a POST of the filled form, and a GET of the address the POST redirects to.
// Each needs what the one before it gave: the page yields the form's action and its hidden request
// value, and the POST's answer yields the redirect. One helper prepares a handle and another runs
// it and hands back the HTTP status, which main judges itself. The first step that fails ends the
// run.
enum ExitStatus : int { kExitSuccess = 0, kExitFailure = 1, kExitUsage = 2 };

// The pages it reads are small; a larger one is refused.
constexpr size_t kMaxPageBytes = 1 << 20;
// Applies to each whole transfer, so the three together may take up to 90 seconds. It is a long
// because curl_easy_setopt reads this option as one from its variable arguments.
constexpr long kTimeoutSeconds = 30;

// libcurl may call this several times for one body. Returning fewer bytes than were delivered
// makes it abort the transfer, so a page that would grow past the limit surfaces as a failure in
// perform.
size_t collect(char* data, size_t size, size_t count, void* target) {
    auto* page = static_cast<std::string*>(target);
    if (page->size() + size * count > kMaxPageBytes) return 0;
    page->append(data, size * count);
    return size * count;
}

using Handle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

// The handle keeps only the address of page, so the string must outlive the transfer; callers
// declare it before the handle. The result is null when curl cannot make a handle.
Handle request(const std::string& url, const char* caFile, std::string& page) {
    Handle curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) return curl;
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &page);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, kTimeoutSeconds);
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    // A redirect is left unfollowed so that main can see the 302 and check its target before
    // requesting it.
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 0L);
    if (caFile) curl_easy_setopt(curl.get(), CURLOPT_CAINFO, caFile);
    return curl;
}

// True means only that the transfer completed: an answer of 403 also returns true, so callers must
// compare status, which stays unchanged on failure. The message names the step and curl's general
// error text, which keeps the URL out of it.
bool perform(CURL* curl, const char* step, long& status) {
    const CURLcode code = curl_easy_perform(curl);
    if (code != CURLE_OK) {
        std::fprintf(stderr, "vorntestbrowser: %s failed: %s\n", step, curl_easy_strerror(code));
        return false;
    }
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    return true;
}

// The value of the attribute that follows the marker in the page, up to its closing quote.
std::string attributeAfter(const std::string& page, const std::string& marker) {
    const size_t at = page.find(marker);
    if (at == std::string::npos) return {};
    // With the marker name="request" value=" and a page holding name="request" value="ab12", the
    // result is ab12. A missing marker, a missing closing quote and an empty value all give an
    // empty string.
    const size_t start = at + marker.size(), end = page.find('"', start);
    return end == std::string::npos ? std::string() : page.substr(start, end - start);
}

// Percent-encoding keeps a & or = in a value from splitting the form body: a&b becomes a%26b. curl
// allocates the result, hence curl_free, which accepts null.
std::string escaped(CURL* curl, const std::string& text) {
    char* value = curl_easy_escape(curl, text.data(), static_cast<int>(text.size()));
    std::string result = value ? value : "";
    curl_free(value);
    return result;
}

// "https://host:port" of the URL.
std::string originOf(const std::string& url) {
    const size_t scheme = url.find("://");
    const size_t path = scheme == std::string::npos ? std::string::npos : url.find('/', scheme + 3);
    return url.substr(0, path);
}

// The colon ending each prefix makes an explicit port necessary and keeps a longer host name such
// as localhost.example from matching.
bool isLoopbackRedirect(const std::string& location) {
    for (const char* prefix : {"http://localhost:", "http://127.0.0.1:", "http://[::1]:"})
        if (location.rfind(prefix, 0) == 0) return true;
    return false;
}

int usage(const char* why) {
    std::fprintf(stderr, "vorntestbrowser: %s\nusage: VORN_TEST_BROWSER_CA=CA.pem VORN_TEST_BROWSER_PASSWORD_FILE=FILE "
                         "[VORN_TEST_BROWSER_USER=NAME] vorntestbrowser URL\n", why);
    return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return usage("it takes one URL");
    const std::string url = argv[1];
    const char* caFile = std::getenv("VORN_TEST_BROWSER_CA");
    const char* passwordFile = std::getenv("VORN_TEST_BROWSER_PASSWORD_FILE");
    const char* userName = std::getenv("VORN_TEST_BROWSER_USER");
    if (!passwordFile) return usage("VORN_TEST_BROWSER_PASSWORD_FILE is not set");
    std::string password;
    std::ifstream file(passwordFile);
    // Only the first line counts, without its line break. An empty file fails here, while a blank
    // first line passes as an empty password.
    if (!std::getline(file, password)) return usage("the password file cannot be read");
    const std::string user = userName && *userName ? userName : "demo";
    curl_global_init(CURL_GLOBAL_DEFAULT);

    std::string page;
    long status = 0;
    Handle form = request(url, caFile, page);
    if (!form || !perform(form.get(), "the log-in page", status)) return kExitFailure;
    const std::string action = attributeAfter(page, "<form method=\"post\" action=\"");
    const std::string pending = attributeAfter(page, "name=\"request\" value=\"");
    if (status != 200 || action.empty() || pending.empty()) {
        std::fprintf(stderr, "vorntestbrowser: the log-in page was answered %ld without the log-in form\n", status);
        return kExitFailure;
    }

    std::string answer;
    // The action is appended directly to the origin, so the form has to give it as a path starting
    // with a slash.
    Handle post = request(originOf(url) + action, caFile, answer);
    if (!post) return kExitFailure;
    const std::string body = "request=" + escaped(post.get(), pending) + "&username=" + escaped(post.get(), user) +
                             "&password=" + escaped(post.get(), password);
    // curl does not copy this body, so it must live until perform returns. Setting it also turns
    // the request into a POST.
    curl_easy_setopt(post.get(), CURLOPT_POSTFIELDS, body.c_str());
    if (!perform(post.get(), "the log-in", status)) return kExitFailure;
    char* redirect = nullptr;
    // The string belongs to the handle and is null when the answer names no redirect, so it is
    // copied at once.
    curl_easy_getinfo(post.get(), CURLINFO_REDIRECT_URL, &redirect);
    const std::string location = redirect ? redirect : "";
    if (status != 302 || !isLoopbackRedirect(location)) {
        std::fprintf(stderr, "vorntestbrowser: the log-in was answered %ld without a redirect to loopback\n", status);
        return kExitFailure;
    }

    std::string done;
    Handle back = request(location, nullptr, done);
    if (!back || !perform(back.get(), "the redirect to the listener", status)) return kExitFailure;
    std::printf("vorntestbrowser: the listener answered %ld\n", status);
    return status == 200 ? kExitSuccess : kExitFailure;
}
