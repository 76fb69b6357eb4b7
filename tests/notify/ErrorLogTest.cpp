/*
 * Checks how errors become the text of a log entry. Numbered command errors get a message and a
 * detail from the localized texts, exceptions that nothing handled are described by their kind,
 * and a poll's failure is written to the log. The fixture sets its own short texts, so the
 * expected strings do not depend on a real language file.
 */
#include "notify/FXErrorLog.h"

#include "base/FXExceptions.h"

#include "support/TestServices.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace {

class ErrorLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        services.SetText(QStringLiteral("ErrorBadLogin"), QStringLiteral("Bad login"));
        services.SetText(QStringLiteral("ErrorBadLoginMessage"), QStringLiteral("Check the password."));
        services.SetText(QStringLiteral("ErrorServerUnreachable"), QStringLiteral("Unreachable"));
        services.SetText(QStringLiteral("ErrorServerUnreachableMessage"), QStringLiteral("Try later."));
        services.SetText(QStringLiteral("CmdErrorMessage"), QStringLiteral("Error ~1: ~2"));
        services.SetText(QStringLiteral("UnhandledErrorMessage"), QStringLiteral("Unhandled ~1"));
    }

    TestServices services;
};

// Numbers with a text of their own, such as -17002, ignore the server's message. Others go through
// the general pattern, so 42 gives "Error 42: Queue locked" with no detail. For -18000 both parts
// stay empty.
TEST_F(ErrorLogTest, CommandErrorsAreWordedByTheirNumber) {
    const struct {
        int number;
        QString message;
        QString entryMessage;
        QString entryDetail;
    } cases[] = {
        {-17002, "ignored", "Bad login", "Check the password."},
        {-18001, "ignored", "Unreachable", "Try later."},
        {42, "Queue locked", "Error 42: Queue locked", ""},
        {0, "odd", "Error 0: odd", ""},
        {-18000, "ignored", "", ""},
        // A text holding a marker stays as the server sent it.
        {7, "holds ~2 and ~1", "Error 7: holds ~2 and ~1", ""},
    };
    for (const auto& c : cases) {
        const FXErrorLog::Entry entry = FXErrorLog::CommandEntry(c.number, c.message);
        EXPECT_EQ(entry.message, c.entryMessage) << c.number;
        EXPECT_EQ(entry.detail, c.entryDetail) << c.number;
    }
}

// The kind named can be broader than the type thrown: an FXHTTPException is reported as
// FXCommandException, and std::out_of_range as OutOfBoundsException. An empty message also drops
// the colon, and a thrown int has no text to show.
TEST_F(ErrorLogTest, UnhandledErrorsNameTheirKind) {
    const struct {
        std::exception_ptr error;
        QString detail;
    } cases[] = {
        {std::make_exception_ptr(NilObjectException(QString(), 3)), "NilObjectException"},
        {std::make_exception_ptr(FXCommandException(QStringLiteral("Refused"), -17000)),
         "FXCommandException: Refused"},
        {std::make_exception_ptr(FXHTTPException(QString(), 500)), "FXCommandException"},
        {std::make_exception_ptr(FXFileNotFoundException(QStringLiteral("gone"))), "FXException: gone"},
        {std::make_exception_ptr(OutOfBoundsException(QString())), "OutOfBoundsException"},
        {std::make_exception_ptr(std::out_of_range("index")), "OutOfBoundsException: index"},
        {std::make_exception_ptr(std::bad_alloc()), "OutOfMemoryException: std::bad_alloc"},
        {std::make_exception_ptr(IOException(QStringLiteral("disk"))), "Unknown exception: disk"},
        {std::make_exception_ptr(42), "Unknown exception"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FXErrorLog::UnhandledEntry(c.error).detail, c.detail);
    // The exception's own number, 3, fills the marker of the message, while its kind goes into the
    // detail.
    EXPECT_EQ(FXErrorLog::UnhandledEntry(cases[0].error).message, QStringLiteral("Unhandled 3"));
}

TEST_F(ErrorLogTest, APollsFailureIsLoggedOnceByItsKind) {
    FXErrorLog::LogPollFailure(std::make_exception_ptr(FXCommandException(QStringLiteral("x"), -17002)));
    FXErrorLog::LogPollFailure(std::make_exception_ptr(IOException(QStringLiteral("disk full"), 28)));
    // Message and detail share one line with a space between them. An IOException is worded with
    // its number here, though as an unhandled error it counts as unknown.
    EXPECT_EQ(services.LogLines(), QStringList({"Bad login Check the password.", "Error 28: disk full"}));
}

} // namespace
