// Tests of the shared store of trusted authorities: built again exactly when the local file or
// its guard changed, and what a TLS context trusts through it.
#include "TestCertificates.h"
#include "dbTestSupport.h"
#include "dtpInterfaceUtils.h"
#include "dtpTrustStore.h"

#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <sys/stat.h>
#include <time.h>

#include <functional>
#include <optional>

using dbtest::DataFolder;
using dbtest::Settings;
using dbtest::writeFile;

namespace {
// The certificates a new TLS context trusts through the store; none when the store refuses it.
std::optional<int> trustedCount() {
    // A new context for each count, so that nothing from an earlier count is still in its
    // certificate store.
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    // Stays empty if useIn refuses the context. That is not the same as 0, which would be a usable
    // context that trusts nobody.
    std::optional<int> count;
    if (dtpTrustStore::getInstance().useIn(context))
        count = sk_X509_OBJECT_num(X509_STORE_get0_objects(SSL_CTX_get_cert_store(context)));
    // The objects counted above belong to the context, so it may be freed only after the count is
    // taken.
    SSL_CTX_free(context);
    return count;
}

// Makes a new authority in the given folder and returns the PEM text of its certificate. Two calls
// need two folders, or the second would write over the files of the first. EXPECT is used because
// ASSERT does not compile in a function that returns a value.
std::string authority(const std::string& folder) {
    ::mkdir(folder.c_str(), 0700);
    vorntest::TestCertificates made;
    EXPECT_TRUE(vorntest::createTestCertificates(folder, made));
    return ReadFile(made.caFile);
}
}  // namespace

TEST(dtpTrustStore, IsBuiltAgainExactlyWhenWhatIsTrustedChanged) {
    DataFolder data(Settings{{"generic/dbinterface/dtpTrustStore.cpp", "debug"}});
    const std::string file = data.path + "cacerts.local.pem";
    const std::string first = authority(data.path + "a"), second = authority(data.path + "b");
    dtpTrustStore& trust = dtpTrustStore::getInstance();
    uint64_t generation = trust.refresh();
    // The number trusted with no local file. The cases state only what the local file adds, so
    // they hold however many authorities are built in.
    const std::optional<int> builtIn = trustedCount();
    ASSERT_TRUE(builtIn.has_value());
    ASSERT_GT(*builtIn, 0);
    const char* const kTrusting = "Trusting the local certificate authorities";
    // The rows are steps of one story and not independent: each starts from the file and the modes
    // the row before left behind. "private again", for example, expects two authorities because
    // the earlier rows wrote two. A new row has to leave a state that the next one can start from.
    const struct {
        const char* what;
        std::function<void()> change;
        bool rebuilt;
        std::optional<int> local;  // the local authorities trusted; none: every set-up refused
        const char* logged;  // null: nothing
    } cases[] = {
        {"nothing yet", [] {}, false, 0, nullptr},
        {"an authority", [&] { writeFile(file, first); }, true, 1, kTrusting},
        {"the same bytes again", [&] { writeFile(file, first); }, false, 1, nullptr},
        {"two", [&] { writeFile(file, first + second); }, true, 2, kTrusting},
        // Same size, rewritten in place within the same tick of the file's clock.
        {"the two the other way round", [&] { writeFile(file, second + first); }, true, 2, kTrusting},
        {"writable by the group", [&] { ::chmod(file.c_str(), 0664); }, true, 0, "cacerts.local.pem' is ignored"},
        {"private again", [&] { ::chmod(file.c_str(), 0600); }, true, 2, kTrusting},
        {"in a folder anyone can write", [&] { ::chmod(data.path.c_str(), 0777); }, true, 0, "is ignored"},
        {"the folder private again", [&] { ::chmod(data.path.c_str(), 0700); }, true, 2, kTrusting},
        {"no certificate in it", [&] { writeFile(file, "not a certificate\n"); }, true, std::nullopt,
         "Could not load the local certificate authorities"},
        {"removed", [&] { std::remove(file.c_str()); }, true, 0, nullptr},
        {"still removed", [] {}, false, 0, nullptr},
    };
    for (const auto& c : cases) {
        // Remembers where the log ends, so that only what this step adds is looked at.
        const size_t logged = data.log().size();
        c.change();
        const uint64_t now = trust.refresh();
        // The generation is the sign of a rebuild: it must change when the step altered what is
        // trusted and stay the same otherwise, as when the same bytes are written again.
        EXPECT_EQ(now != generation, c.rebuilt) << c.what;
        generation = now;
        const std::optional<int> count = trustedCount();
        EXPECT_EQ(count.has_value(), c.local.has_value()) << c.what;
        // A file others could write is ignored and leaves the built-in authorities, so the count
        // is builtIn + 0. A file without a certificate makes useIn refuse, and there is no count
        // to compare.
        if (count && c.local) {
            EXPECT_EQ(*count, *builtIn + *c.local) << c.what;
        }
        const std::string log = data.log().substr(logged);
        if (c.logged) {
            EXPECT_NE(log.find(c.logged), std::string::npos) << c.what << "\n" << log;
        } else {
            EXPECT_EQ(log, "") << c.what;
        }
        // Holds after the failed load too: an unreadable file must not give a new generation at
        // each refresh.
        EXPECT_EQ(trust.refresh(), generation) << c.what << ": nothing changed since";
    }
}

TEST(dtpTrustStore, EachDataFolderHasItsOwnAuthorities) {
    std::optional<int> builtIn;
    uint64_t generation = 0;
    {
        // The inner block ends the first data folder before the second is made.
        DataFolder plain;
        generation = dtpTrustStore::getInstance().refresh();
        builtIn = trustedCount();
    }
    DataFolder local;
    writeFile(local.path + "cacerts.local.pem", authority(local.path + "a"));
    // The store is one object for the whole process, so it has to notice by itself that the data
    // folder is another one.
    EXPECT_NE(dtpTrustStore::getInstance().refresh(), generation);
    ASSERT_TRUE(builtIn.has_value());
    EXPECT_EQ(trustedCount(), *builtIn + 1);
}

TEST(dtpInterfaceUtils, AFileStampHoldsForAFileUnchangedSinceItSettled) {
    using Stamp = dtpInterfaceUtils::FileStamp;
    DataFolder data;
    const std::string file = data.path + "stamped";
    // How the file looks once its last change has settled.
    const auto settledStamp = [&file] {
        // Passes a time just beyond the settling period after now, so the file counts as settled
        // and the test need not sleep.
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        return Stamp::of(file, false,
                         static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec + Stamp::kSettledAfterNanoseconds + 1);
    };
    writeFile(file, "abc");
    // The two stamps are of the same untouched file, yet the first one does not hold: a further
    // write could still leave the same time on the file.
    EXPECT_FALSE(Stamp::of(file).stillHolds(Stamp::of(file))) << "just written: may change unseen";
    EXPECT_TRUE(settledStamp().stillHolds(Stamp::of(file)));
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"longer", [&] { writeFile(file, "abcd"); }},
        {"another mode", [&] { ::chmod(file.c_str(), 0600); }},
        {"another file in its place",
         [&] {
             // The new file has the same four bytes as the one it replaces, so neither size nor
             // contents could give the exchange away.
             writeFile(file + ".new", "abcd");
             std::rename((file + ".new").c_str(), file.c_str());
         }},
        {"removed", [&] { std::remove(file.c_str()); }},
    };
    for (const auto& c : cases) {
        const Stamp before = settledStamp();
        // Without this check the EXPECT_FALSE below would also pass for a stamp that never holds.
        ASSERT_TRUE(before.stillHolds(Stamp::of(file))) << c.what;
        c.change();
        EXPECT_FALSE(before.stillHolds(Stamp::of(file))) << c.what;
    }
}
