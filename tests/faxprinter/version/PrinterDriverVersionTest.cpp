/*
 * Compares the version that PrinterDriverInfo reports with the one written in the PPD source file,
 * so a new driver version needs no change here. The fixture gives each test its own PrivateCupsd,
 * and the tests then add and remove queues with lpadmin before they ask for the version. The
 * option parsing tests at the end work on plain strings and need no print server.
 */
#include "faxprinter/PrivateCupsd.h"
#include "platform/PrinterDriverInfo.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

// The driver's version as the print system of a private cupsd tells it.
namespace {

const QString kPpd = QStringLiteral(NV_TEST_SOURCE_DIR "/src/faxprinter/norvane-fax.ppd");

// Gives the text between the quotes of the FileVersion line, or an empty string when no line
// matches. A failed open is recorded as a test failure but does not stop the caller.
QString PpdFileVersion() {
    QFile ppd(kPpd);
    EXPECT_TRUE(ppd.open(QIODevice::ReadOnly));
    // The whole file is matched as one string, so without the multiline option the ^ would match
    // only at its very start.
    static const QRegularExpression line(QStringLiteral("^\\*FileVersion: \"([^\"]*)\""),
                                         QRegularExpression::MultilineOption);
    return line.match(QString::fromLatin1(ppd.readAll())).captured(1);
}

class PrinterDriverVersion : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and the test body does not run, so no test meets a null
        // mCupsd.
        if (const QString why = PrivateCupsd::Unavailable(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        mCupsd = std::make_unique<PrivateCupsd>();
    }

    std::unique_ptr<PrivateCupsd> mCupsd;
};

TEST_F(PrinterDriverVersion, IsTheInstalledDriversFileVersion) {
    // An empty version would reduce the expected text below to its bare prefix.
    ASSERT_FALSE(PpdFileVersion().isEmpty());
    ASSERT_TRUE(mCupsd->InstallFaxPrinter());
    EXPECT_EQ(platform::PrinterDriverInfo::Version(),
              QStringLiteral("Norvane Fax PPD File Version: ") + PpdFileVersion());
}

TEST_F(PrinterDriverVersion, IsUnknownWithoutTheQueue) {
    // Another queue on the same driver tells nothing of the fax printer.
    ASSERT_TRUE(mCupsd->InstallFaxPrinter());
    const QString lpadmin = PrivateCupsd::Tool(QStringLiteral("lpadmin"));
    const ProgramResult added =
        RunProgram(lpadmin, {QStringLiteral("-p"), QStringLiteral("Office_Laser"), QStringLiteral("-v"),
                             QStringLiteral("norvane-fax:/"), QStringLiteral("-P"), kPpd});
    ASSERT_EQ(added.status, 0) << added.output.toStdString();
    ASSERT_EQ(RunProgram(lpadmin, {QStringLiteral("-x"), QStringLiteral("_Norvane_Fax")}).status, 0);
    EXPECT_EQ(platform::PrinterDriverInfo::Version(),
              QStringLiteral("Norvane Fax PPD File Version: Unknown or not installed"));
}

TEST_F(PrinterDriverVersion, ComesFromTheLastNameToo) {
    ASSERT_TRUE(mCupsd->InstallFaxPrinter());
    const QString lpadmin = PrivateCupsd::Tool(QStringLiteral("lpadmin"));
    const ProgramResult added =
        RunProgram(lpadmin, {QStringLiteral("-p"), QStringLiteral("NORVANE_FAX"), QStringLiteral("-v"),
                             QStringLiteral("norvane-fax:/"), QStringLiteral("-P"), kPpd});
    ASSERT_EQ(added.status, 0) << added.output.toStdString();
    // Removed only after NORVANE_FAX was added, so the version expected below has to come from
    // that queue.
    const ProgramResult removed = RunProgram(lpadmin, {QStringLiteral("-x"), QStringLiteral("_Norvane_Fax")});
    ASSERT_EQ(removed.status, 0) << removed.output.toStdString();
    EXPECT_EQ(platform::PrinterDriverInfo::Version(),
              QStringLiteral("Norvane Fax PPD File Version: ") + PpdFileVersion());
}

TEST(PrinterDriverOptions, TheMakeAndModelIsReadWhereverItStands) {
    // An apostrophe inside a value does not end it, and the name counts neither as the tail of a
    // longer name nor inside another option's quotes. An absent option is nullopt, not an empty
    // string.
    const struct {
        const char* options;
        std::optional<QString> makeAndModel;
    } cases[] = {
        {"copies=1 printer-make-and-model='Norvane Fax, 1.0' printer-state=3\n",
         QStringLiteral("Norvane Fax, 1.0")},
        {"printer-location printer-make-and-model='it's a \"b\"' printer-state=3",
         QStringLiteral("it's a \"b\"")},
        {"copies=1 printer-make-and-model='Norvane Fax, 2.1'\n", QStringLiteral("Norvane Fax, 2.1")},
        {"printer-make-and-model=Plain printer-state=3", QStringLiteral("Plain")},
        {"my-printer-make-and-model=x printer-info='printer-make-and-model=y'", std::nullopt},
        {"\n", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::PrinterDriverInfo::MakeAndModelOfOptions(QLatin1String(c.options)),
                  c.makeAndModel)
            << c.options;
    EXPECT_EQ(platform::PrinterDriverInfo::VersionOfMakeAndModel(QStringLiteral("Norvane Fax, 1.0")),
              QStringLiteral("1.0"));
    // Without a comma and a version after the name, the result is empty.
    EXPECT_EQ(platform::PrinterDriverInfo::VersionOfMakeAndModel(QStringLiteral("Norvane Fax")), QString());
}

} // namespace
