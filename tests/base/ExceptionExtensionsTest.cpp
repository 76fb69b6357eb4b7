/*
 * Checks the trail that ExceptionExtensions keeps for an error on its way up through catch blocks,
 * and the texts made from it. Innermost, Middle and Outer form a climb of three steps, where each
 * cascade adds a record and throws the error on. Caught ends such a climb and hands the error over
 * as an exception_ptr, through which the tests ask for its trace, records or kind. The other tests
 * feed in ready-made errors or compiler-style function names and compare the resulting text.
 */
#include "base/ExceptionExtensions.h"
#include "base/FXExceptions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace {

// The cascade gets no error as an argument, so it must run inside the handler, where the exception
// is the current one. It leaves by throwing, which is what brings Middle's handler into play.
void Innermost() {
    try {
        throw FXCommandException(QStringLiteral("refused"), 17);
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXCommand.SendRequest"));
    }
}

void Middle() {
    try {
        Innermost();
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXLoginCmd.Execute"));
    }
}

// One call leaves three records, in the order of unwinding: SendRequest, Execute, Login.
void Outer() {
    try {
        Middle();
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXAccount.Login"));
    }
}

// Takes a plain function pointer, so a lambda passed here must not capture anything. The returned
// pointer keeps the exception alive after the handler has ended; it is null when nothing was
// raised.
std::exception_ptr Caught(void (*raise)()) {
    try {
        raise();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

} // namespace

TEST(ErrorCascade, TraceNamesEveryMethodInnermostFirstThenTheRawStack) {
    const std::exception_ptr error = Caught(Outer);
    const QStringList lines = ExceptionExtensions::StackTrace(error).split(QLatin1Char('\n'));
    // The kind, three methods, the heading and at least one raw frame make six lines; stopping
    // here keeps the indexing below within the list.
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("FXCommandException"));
    EXPECT_EQ(lines[1], QStringLiteral("\tFXCommand.SendRequest()"));
    EXPECT_EQ(lines[2], QStringLiteral("\tFXLoginCmd.Execute()"));
    EXPECT_EQ(lines[3], QStringLiteral("\tFXAccount.Login()"));
    EXPECT_EQ(lines[4], QStringLiteral("Raw stack:"));
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("\t0. ")));
    // A newline at the end of the trace would show up as an empty last piece of the split.
    EXPECT_FALSE(lines.last().isEmpty());
}

TEST(ErrorCascade, RethrowsTheSameErrorWithItsNumberAndMessage) {
    FXHTTPException* thrown = nullptr;
    try {
        try {
            FXHTTPException original(QStringLiteral("Not Found"), 404);
            throw original;
        } catch (FXHTTPException& e) {
            // Taken in the handler because the throw makes an exception object of its own from the
            // local one. The outer handler compares addresses, so rethrowing a copy with the same
            // number and message would fail the test.
            thrown = &e;
            ExceptionExtensions::CascadeAs(QStringLiteral("FXTransfer.Get"),
                                           {QStringLiteral("1"), QStringLiteral("a")});
        }
    } catch (FXHTTPException& e) {
        EXPECT_EQ(&e, thrown);
        EXPECT_EQ(e.ErrorNumber(), 404);
        EXPECT_EQ(e.Message(), QStringLiteral("Not Found"));
        EXPECT_EQ(e.Records(), QStringList{QStringLiteral("FXTransfer.Get(1, a)")});
    }
}

// The name SetState is part of the test: the trail drops the "Set", so the record reads
// "FXTrailOwner.State(3)". The 3 in it comes from the list given to Cascade, not from the
// parameter.
struct FXTrailOwner {
    void SetState(int) {
        try {
            throw std::runtime_error("inner");
        } catch (...) {
            ExceptionExtensions::Cascade({QStringLiteral("3")});
        }
    }
};

TEST(ErrorCascade, TheCompilerNamesTheMethodAsTheTrailNamesMembers) {
    // Return types, parameters, qualifiers, template arguments, namespaces and lambda parts are
    // cut away, and the last "::" becomes a dot. The prefixes "Set" and "Event_" go too, as does
    // the pair of a leading underscore and "_Action": "FXViewerWindow::_MenuBlock_Action" gives
    // "FXViewerWindow.MenuBlock". A function outside a class keeps its bare name.
    const struct {
        const char* function;
        const char* trail;
    } cases[] = {
        {"void FXLoginCmd::Execute()", "FXLoginCmd.Execute"},
        {"bool FXFax::SetState(int) const", "FXFax.State"},
        {"void FXLoginAction::Event_Perform()", "FXLoginAction.Perform"},
        {"bool FXViewerWindow::_MenuBlock_Action()", "FXViewerWindow.MenuBlock"},
        {"FXMenuBar::FXMenuBar(QWidget*)", "FXMenuBar.Constructor"},
        {"FXMenuBar::~FXMenuBar()", "FXMenuBar.Destructor"},
        {"FXFax::Load(const QString&)::<lambda()>", "FXFax.Load"},
        {"const QList<std::shared_ptr<FXFax> >& FXFaxQueue::Items() const", "FXFaxQueue.Items"},
        {"void FXTable<T>::Add(T) [with T = int]", "FXTable.Add"},
        {"void {anonymous}::Helper::Run()", "Helper.Run"},
        {"void platform::WorkerThread::Start()", "WorkerThread.Start"},
        {"void Free(int)", "Free"},
        // As clang names them.
        {"auto FXFax::Load(const QString &)::(anonymous class)::operator()() const", "FXFax.Load"},
        {"void (anonymous namespace)::Helper::Run()", "Helper.Run"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExceptionExtensions::TrailName(c.function), QString::fromLatin1(c.trail)) << c.function;
}

TEST(ErrorCascade, ACascadeWithoutANameRecordsItsOwnMethod) {
    FXTrailOwner owner;
    std::exception_ptr error;
    try {
        owner.SetState(3);
    } catch (...) {
        error = std::current_exception();
    }
    EXPECT_EQ(ExceptionExtensions::Records(error), QStringList{QStringLiteral("FXTrailOwner.State(3)")});
}

TEST(ErrorCascade, AnErrorThatNeverPassedACascadeHasNoTrace) {
    const std::exception_ptr error = Caught([] { throw std::runtime_error("library"); });
    // Without records the trace has neither a method line nor a "Raw stack:" part, just the kind
    // and the placeholder.
    EXPECT_EQ(ExceptionExtensions::StackTrace(error), QStringLiteral("Unknown exception\n\t[No trace]"));
}

TEST(ErrorCascade, ErrorsOfLibrariesKeepTheirRecordsToo) {
    const std::exception_ptr error = Caught([] {
        try {
            // A standard exception has no member for records, so its trail has to be found from
            // the exception_ptr. The whole text is compared: the kind and one method, with no raw
            // stack after them.
            throw std::out_of_range("index");
        } catch (...) {
            ExceptionExtensions::CascadeAs(QStringLiteral("FXFolder.Item"));
        }
    });
    EXPECT_EQ(ExceptionExtensions::StackTrace(error),
              QStringLiteral("OutOfBoundsException\n\tFXFolder.Item()"));
}

TEST(ErrorCascade, KindNamesPreferTheMostSpecificKind) {
    // The last two rows matter as much as the others: Type answers "Unknown exception" for
    // PreconditionException and IOException, although Describe does name them.
    const struct {
        std::exception_ptr error;
        const char* name;
    } cases[] = {
        {std::make_exception_ptr(FXHTTPException()), "FXHTTPException"},
        {std::make_exception_ptr(FXCommandException()), "FXCommandException"},
        {std::make_exception_ptr(FXFileNotFoundException()), "FXFileNotFoundException"},
        {std::make_exception_ptr(FXException()), "FXException"},
        {std::make_exception_ptr(XMLReaderException()), "XMLReaderException"},
        {std::make_exception_ptr(XMLException()), "XMLException"},
        {std::make_exception_ptr(NilObjectException()), "NilObjectException"},
        {std::make_exception_ptr(std::bad_alloc()), "OutOfMemoryException"},
        {std::make_exception_ptr(PreconditionException()), "Unknown exception"},
        {std::make_exception_ptr(IOException()), "Unknown exception"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExceptionExtensions::Type(c.error), QString::fromUtf8(c.name));
}

TEST(ErrorCascade, RecordsFromSeveralThreadsAreAllKept) {
    // Both threads append to this one error, 500 records each. A record lost to a race would leave
    // fewer than 1000, and the joins come first so that the count is final.
    const auto error = std::make_exception_ptr(FXException());
    auto record = [&] {
        for (int i = 0; i < 500; ++i)
            ExceptionExtensions::Append(error, QStringLiteral("Worker.Step()"));
    };
    std::thread a(record), b(record);
    a.join();
    b.join();
    EXPECT_EQ(ExceptionExtensions::Records(error).size(), 1000);
}

TEST(ExceptionExtensions, TheLogNamesEveryKindWithItsMessage) {
    // Kind and message are joined by ": "; without a message the colon goes as well, as for
    // NilObjectException. An error of unknown kind still shows its message, as "plain" does.
    const struct {
        std::exception_ptr error;
        const char* described;
    } cases[] = {
        {std::make_exception_ptr(IOException(QStringLiteral("No space left on device"))),
         "IOException: No space left on device"},
        {std::make_exception_ptr(PreconditionException(QStringLiteral("no fax"))),
         "PreconditionException: no fax"},
        {std::make_exception_ptr(FXHTTPException(QStringLiteral("refused"), 0)), "FXHTTPException: refused"},
        {std::make_exception_ptr(NilObjectException()), "NilObjectException"},
        {std::make_exception_ptr(std::runtime_error("plain")), "Unknown exception: plain"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExceptionExtensions::Describe(c.error), QString::fromUtf8(c.described));
        // The newline belongs to the check: in the log the description has the first line to
        // itself and further text follows below.
        EXPECT_TRUE(ExceptionExtensions::ForLog(c.error).startsWith(QString::fromUtf8(c.described) +
                                                                    QLatin1Char('\n')));
    }
}
