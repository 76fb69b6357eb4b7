#include "model/FXFolder.h"
#include "model/FXMonitor.h"

#include "support/TestServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A monitor that records what it heard and answers as told.
class Listener : public FXMonitor {
public:
    explicit Listener(QStringList& heard, QString name, bool answer = false)
        : mHeard(heard), mName(std::move(name)), mAnswer(answer) {}
    bool ModelChanged(FXObject* source, const QString& hint) override {
        mHeard << mName + QLatin1Char(':') + hint;
        lastSource = source;
        if (onNotice)
            onNotice();
        return mAnswer;
    }
    FXObject* lastSource = nullptr;
    std::function<void()> onNotice;

private:
    QStringList& mHeard;
    QString mName;
    bool mAnswer;
};

class Record : public FXObject {};

} // namespace

TEST(ChangeNotices, TravelFromTheMonitorsToTheParentToTheApplication) {
    TestServices services;
    QStringList heard;
    auto folder = std::make_shared<FXFolder>();
    folder->SetParentIsApplication(true);
    auto record = std::make_shared<Record>();
    Listener onFolder(heard, QStringLiteral("folder"));
    Listener onRecord(heard, QStringLiteral("record"));
    folder->AppendMonitor(&onFolder);
    record->AppendMonitor(&onRecord);

    folder->Append(record);
    record->Changed(nullptr, QStringLiteral("State"));
    EXPECT_EQ(heard, (QStringList{"folder:ItemAdded", "record:State", "folder:State"}));
    EXPECT_EQ(onFolder.lastSource, record.get());
    EXPECT_EQ(services.ApplicationHints(), (QStringList{"ItemAdded", "State"}));

    // A record with a parent never notifies the application directly.
    record->SetParentIsApplication(true);
    record->Changed(nullptr, QStringLiteral("Flags"));
    EXPECT_EQ(services.ApplicationHints().size(), 3);

    // A monitor that answers true ends the notice before the parent.
    Listener stopper(heard, QStringLiteral("stopper"), true);
    record->AppendMonitor(&stopper);
    heard.clear();
    record->Changed(nullptr, QStringLiteral("Subject"));
    EXPECT_EQ(heard, (QStringList{"record:Subject", "stopper:Subject"}));

    folder->Remove(record);
    EXPECT_EQ(record->Parent(), nullptr);
}

TEST(ChangeNotices, AWalkSurvivesMonitorsRemovingAndAddingThemselves) {
    TestServices services;
    QStringList heard;
    Record record;
    Listener first(heard, QStringLiteral("first"));
    Listener second(heard, QStringLiteral("second"));
    Listener late(heard, QStringLiteral("late"));
    first.onNotice = [&] {
        record.RemoveMonitor(&first);
        record.AppendMonitor(&late);
    };
    record.AppendMonitor(&first);
    record.AppendMonitor(&second);
    record.AppendMonitor(&second);

    record.Changed(nullptr, QStringLiteral("Name"));
    EXPECT_EQ(heard, (QStringList{"first:Name", "second:Name", "second:Name", "late:Name"}));

    // One removal takes one entry of a monitor appended twice; unknown monitors are ignored.
    heard.clear();
    record.RemoveMonitor(&second);
    record.RemoveMonitor(&first);
    late.onNotice = nullptr;
    record.Changed(nullptr, QStringLiteral("Name"));
    EXPECT_EQ(heard, (QStringList{"second:Name", "late:Name"}));
}

// A window that closes on a notice may hold the last owner of its record.
TEST(ChangeNotices, ARecordOutlivesTheWalkOfAMonitorThatDropsItsLastOwner) {
    TestServices services;
    QStringList heard;
    auto record = std::make_shared<Record>();
    Listener dropper(heard, QStringLiteral("dropper"));
    Listener after(heard, QStringLiteral("after"));
    dropper.onNotice = [&] {
        record.reset();
    };
    record->AppendMonitor(&dropper);
    record->AppendMonitor(&after);
    std::weak_ptr<Record> watch = record;

    record->Changed(nullptr, QStringLiteral("State"));
    EXPECT_EQ(heard, (QStringList{"dropper:State", "after:State"}));
    EXPECT_TRUE(watch.expired());
}

// Copied records (a billing field taken into another account) keep their monitors, in a list
// of their own.
TEST(ChangeNotices, ACopiedRecordHearsThroughItsOwnListOfTheSameMonitors) {
    TestServices services;
    QStringList heard;
    Listener first(heard, QStringLiteral("first"));
    Listener second(heard, QStringLiteral("second"));
    Record original;
    original.AppendMonitor(&first);
    original.AppendMonitor(&second);

    Record copy = original;
    copy.RemoveMonitor(&first);
    Record assigned;
    assigned = original;
    assigned.RemoveMonitor(&second);
    for (Record* record : {&original, &copy, &assigned})
        record->Changed(nullptr, QStringLiteral("Name"));
    EXPECT_EQ(heard, (QStringList{"first:Name", "second:Name", "second:Name", "first:Name"}));

    // A copy of a record nobody monitors starts a list that the original does not share.
    Record unheard;
    Record later = unheard;
    later.AppendMonitor(&first);
    heard.clear();
    unheard.Changed(nullptr, QStringLiteral("State"));
    later.Changed(nullptr, QStringLiteral("State"));
    EXPECT_EQ(heard, (QStringList{"first:State"}));
}

TEST(Folders, NameChangesOnlyWhenItReallyDiffers) {
    TestServices services;
    QStringList heard;
    auto folder = std::make_shared<FXFolder>();
    Listener listener(heard, QStringLiteral("l"));
    folder->AppendMonitor(&listener);
    folder->SetName(QStringLiteral("Inbox"));
    folder->SetName(QStringLiteral("Inbox"));
    EXPECT_EQ(heard, QStringList{"l:Name"});
    // Letter case is part of the name the user sees.
    folder->SetName(QStringLiteral("INBOX"));
    EXPECT_EQ(folder->Name(), QStringLiteral("INBOX"));
    EXPECT_EQ(heard, (QStringList{"l:Name", "l:Name"}));
    EXPECT_EQ(folder->Count(), 0);
    EXPECT_EQ(folder->IndexOf(folder.get()), -1);
}
