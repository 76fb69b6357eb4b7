// Saves the pending faxes folder of the client folder given first, round after round, each
// round a new fax whose attachment is larger than the last, written in the work folder given
// second; the oldest of four faxes leaves the folder. "saved <round>" on stdout follows each
// save. It runs until it is killed.

#include "model/fax/FXAttachment.h"
#include "model/fax/FXFileConfinement.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXPendingFaxesFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>

#include <cstdio>

namespace {

constexpr qint64 kGrowth = 128 * 1024;

// The rendered file of a round: its size and bytes tell the round, so that a reader can tell a
// whole file from a cut one.
QString WriteRendered(const QString& folder, int round) {
    const QString path = QDir(folder).filePath(QStringLiteral("Doc%1.nvt").arg(round));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QByteArray(round * kGrowth, char('a' + round % 26))) != round * kGrowth)
        qFatal("Cannot write %s", qPrintable(path));
    return path;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 3)
        qFatal("usage: nv_pending_faxes_saver <client folder> <work folder>");
    const QString client = QString::fromLocal8Bit(argv[1]);
    const QString work = QString::fromLocal8Bit(argv[2]);
    FXFileConfinement::AddRoot(client);
    FXFileConfinement::AddRoot(work);
    auto pending = std::make_shared<FXPendingFaxesFolder>(client);
    pending->Load();
    QList<std::shared_ptr<FXOutgoingFax>> listed;
    QImage mark(16, 16, QImage::Format_ARGB32);
    mark.fill(Qt::red);
    for (int round = 1;; ++round) {
        auto fax = std::make_shared<FXOutgoingFax>();
        fax->SetSubject(QStringLiteral("Round %1").arg(round));
        auto attachment = std::make_shared<FXAttachment>();
        attachment->SetName(QStringLiteral("Doc"));
        attachment->SetPageCount(1);
        attachment->SetRenderedFile(WriteRendered(work, round));
        attachment->SaveAnnotations(mark, 0);
        fax->AppendAttachment(attachment);
        pending->Append(fax);
        listed.append(fax);
        if (listed.size() > 4) {
            // As the composer removes: the files go only once no index line names them.
            const std::shared_ptr<FXOutgoingFax> oldest = listed.takeFirst();
            pending->Remove(oldest);
            pending->Save();
            oldest->DeleteFiles();
        } else {
            pending->Save();
        }
        std::printf("saved %d\n", round);
        std::fflush(stdout);
    }
}
