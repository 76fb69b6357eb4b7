#pragma once

#include "model/addressbook/AddressBookFixture.h"
#include "model/addressbook/FXContactGroup.h"
#include "platform/UiThread.h"
#include "support/TemporaryHome.h"

#include <QDir>

#include <memory>

// The composer's lists over the application's address book, file-backed as in the client, and
// the fixture's account; the e-mail modes show as "To:", "CC:", "BCC:" and "Dont:".
class ComposerBookTest : public AddressBookTest {
protected:
    ComposerBookTest() {
        platform::UiThread::Attach();
        // The lists read the book from its file, which the fixture's book lacks.
        book->RemoveMonitor(&notices);
        book =
            std::make_shared<FXAddressBook>(QDir(TemporaryHome::Path()).filePath(QStringLiteral("Book.nvb")));
        book->SetAccounts(&applicationAccounts);
        book->AppendMonitor(&notices);
        services.SetAddressBook(book);
        for (const char* key :
             {"ComposerEmailAsTo", "ComposerEmailAsCC", "ComposerEmailAsBCC", "ComposerEmailDont"})
            services.SetText(QLatin1String(key), QLatin1String(key).sliced(15) + QLatin1Char(':'));
    }

    std::shared_ptr<FXContactGroup> AddGroup(const QString& name,
                                             const QList<std::shared_ptr<FXContact>>& members) {
        auto group = std::make_shared<FXContactGroup>();
        group->SetName(name);
        for (const std::shared_ptr<FXContact>& member : members)
            group->Append(member);
        book->AppendInternal(group);
        return group;
    }
};
