/*
 * Holds the program's own string table, in English, against the code that looks texts up in it.
 * One test walks through the combinations of kind, medium, name and subject and matches each
 * text's markers to the arguments supplied; the other builds both windows and compares the names
 * of their controls with the table's keys. A new message or control therefore needs its entry
 * before these tests pass.
 */
#include "model/addressbook/FXContact.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXOutgoingFax.h"
#include "notify/FXErrorWindow.h"
#include "notify/FXNotificationText.h"
#include "notify/FXNotifierWindow.h"

#include "base/FXLocalization.h"
#include "support/TemporaryHome.h"
#include "support/TestServices.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QSet>

#include <gtest/gtest.h>

namespace {

class NotifierTextsTest : public ::testing::Test {
protected:
    NotifierTextsTest()
        : table(QStringLiteral(NV_TEST_SOURCE_DIR "/resources/DefaultStrings.txt"), TemporaryHome::Path()) {
        table.SetLanguage(QStringLiteral("en"));
    }

    // Asks the real table and not the test services. The tests take an empty result to mean that
    // the key has no entry.
    QString Text(const QString& key) const { return table.LocalizedString(key); }

    // Constructed before the table and destroyed after it.
    TestServices services;
    FXLocalization table;
};

// Medium 0 makes a received fax; other values are the send mode of an outgoing one. Without a name
// the fax still has a contact, whose name is empty.
std::shared_ptr<FXFax> Fax(int medium, bool name, bool subject) {
    std::shared_ptr<FXFax> fax;
    if (medium == 0) {
        fax = std::make_shared<FXIncomingFax>();
    } else {
        auto outgoing = std::make_shared<FXOutgoingFax>();
        outgoing->SetSendMode(medium);
        fax = outgoing;
    }
    auto contact = std::make_shared<FXContact>();
    contact->SetValue(QStringLiteral("FullName"), name ? QStringLiteral("Ann") : QString());
    fax->AppendRecipient(contact, {});
    fax->SetSubject(subject ? QStringLiteral("Plans") : QString());
    return fax;
}

TEST_F(NotifierTextsTest, EveryMessageHasATextTakingExactlyItsArguments) {
    QSet<QString> keys;
    for (int kind = 1; kind <= 4; ++kind) {
        for (int medium : {0, 1, 2}) {
            // Kind 1 goes only with a received fax and the other kinds only with outgoing ones,
            // which leaves 1 + 3 * 2 = 7 pairs.
            if ((kind == 1) != (medium == 0))
                continue;
            for (bool name : {false, true}) {
                for (bool subject : {false, true}) {
                    QStringList arguments;
                    const QString key =
                        FXNotificationText::MessageKey(kind, *Fax(medium, name, subject), arguments);
                    keys << key;
                    const QString text = Text(key);
                    EXPECT_FALSE(text.isEmpty()) << key.toStdString();
                    // Looks one marker past the two arguments a message can have. With one
                    // argument, ~1 must occur once and ~2 and ~3 not at all.
                    for (int n = 1; n <= 3; ++n) {
                        const QString marker = QLatin1Char('~') + QString::number(n);
                        EXPECT_EQ(text.count(marker), n <= arguments.size() ? 1 : 0)
                            << key.toStdString() << ' ' << marker.toStdString();
                    }
                }
            }
        }
    }
    // 7 pairs times 4 combinations of name and subject. The set drops duplicates, so 28 also
    // proves that no two cases share a key.
    EXPECT_EQ(keys.size(), 28);
}

TEST_F(NotifierTextsTest, TheWindowsCaptionsAreInTheTableAndTheirValuesAreNot) {
    // Controls whose content is set at run time. A table entry under one of these names would be
    // an error, just as a missing entry is for the other controls.
    const QSet<QString> values = {
        QStringLiteral("GroupBox1"),        QStringLiteral("Message"),      QStringLiteral("ServerField"),
        QStringLiteral("UserField"),        QStringLiteral("DateField"),    QStringLiteral("MessageCount"),
        QStringLiteral("NotifierPrevious"), QStringLiteral("NotifierNext"), QStringLiteral("Canvas1")};
    FXNotifierWindow notifier;
    // The pointer takes ownership of the instance, so the error window is destroyed when the test
    // ends.
    const std::unique_ptr<FXErrorWindow> error(FXErrorWindow::Instance());
    for (const FXNotifyWindow* window :
         {static_cast<FXNotifyWindow*>(&notifier), static_cast<FXNotifyWindow*>(error.get())}) {
        EXPECT_FALSE(Text(window->Name()).isEmpty()) << window->Name().toStdString();
        for (const QWidget* control : window->findChildren<QWidget*>()) {
            const QString name = control->objectName();
            // Skips unnamed widgets, Qt's internal children with their "qt_" names, and widget
            // classes other than labels, buttons and group boxes.
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) ||
                !(qobject_cast<const QLabel*>(control) || qobject_cast<const QAbstractButton*>(control) ||
                  qobject_cast<const QGroupBox*>(control)))
                continue;
            // What the window fills in itself must not show a text of the table meanwhile.
            EXPECT_EQ(Text(name).isEmpty(), values.contains(name)) << name.toStdString();
        }
    }
    // These keys belong to no control, so the walk above cannot find them and they are listed by
    // hand.
    for (const char* key : {"NotifierCancelHelp", "NotifierOpenClientHelp", "NotifierTryAgainHelp",
                            "NotifierMessageCount", "NotifierClientNotFoundMessage", "OKButton",
                            "NotifierClientCannotStartMessage", "NotifierClientDidNotStartMessage",
                            "NotifierClientNoAnswerMessage", "NotifierClientRefusedMessage"})
        EXPECT_FALSE(Text(QLatin1String(key)).isEmpty()) << key;
    // Without the marker the number of notices would have no place in the text.
    EXPECT_TRUE(Text(QStringLiteral("NotifierMessageCount")).contains(QLatin1String("~1")));
}

} // namespace
