// The local fax store's index files, each read from the same bytes: the sent and the pending
// folder's index, a user folder's index and the list of user folders. Each is read as a start
// reads it and saved as quitting saves it; what was saved must then read back and save the
// same again, or the store would change a little with every start.

#include "FuzzSupport.h"

#include "model/fax/FXIndexText.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXSentFaxesFolder.h"
#include "model/fax/FXUserFoldersFile.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes content to file, then runs loadAndSave twice: on content and on what the first run
// saved. A reader that refuses the file ends the check.
void ExpectStable(const QString& file, const QByteArray& content, const std::function<void()>& loadAndSave) {
    fuzz::WriteFile(file, content);
    QByteArray saved[2];
    for (QByteArray& each : saved) {
        bool read = false;
        fuzz::Tolerating([&] {
            loadAndSave();
            read = true;
        });
        if (!read)
            return;
        each = ReadAll(file);
    }
    if (saved[0] != saved[1]) {
        std::fprintf(stderr, "%s changed when read back and saved again:\n%s\nbecame\n%s\n", qPrintable(file),
                     saved[0].constData(), saved[1].constData());
        std::abort();
    }
}

template <class Folder> void CheckOutgoingFolder(const QString& parent, const QByteArray& content) {
    const QString index = std::make_shared<Folder>(parent)->IndexFile();
    ExpectStable(index, content, [&] {
        const auto folder = std::make_shared<Folder>(parent);
        folder->Load();
        folder->Save();
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray content = fuzz::Bytes(data, size);
    const QString text = QString::fromUtf8(content);
    // The escapes exist so that any value comes back whole.
    if (FXIndexText::Value(FXIndexText::Escape(text), FXIndexText::Form::Escaped) != text) {
        std::fprintf(stderr, "escaping and unescaping changed the text\n");
        std::abort();
    }

    const QDir home(fuzz::FreshHome());
    CheckOutgoingFolder<FXSentFaxesFolder>(home.path(), content);
    CheckOutgoingFolder<FXPendingFaxesFolder>(home.path(), content);

    const QString userFaxes = home.filePath(QStringLiteral("User Faxes"));
    const QString userFolder = QDir(userFaxes).filePath(QStringLiteral("Filed"));
    QDir().mkpath(userFolder);
    ExpectStable(QDir(userFolder).filePath(QStringLiteral("User Folder Configuration")), content, [&] {
        const auto folder = std::make_shared<FXLocalIncomingFolder>();
        folder->SetFolder(userFolder);
        folder->Load();
        folder->Save();
    });

    FXUserFoldersFile list(home.filePath(QStringLiteral("Configuration")), userFaxes);
    ExpectStable(list.File(), content, [&] {
        FXUserFoldersFile reader(home.filePath(QStringLiteral("Configuration")), userFaxes);
        reader.Save(reader.Load());
    });
    return 0;
}
