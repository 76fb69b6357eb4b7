#pragma once

#include "FXLocalOutgoingFolder.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <memory>
#include <optional>

class FXSentFaxesFolder;

// The faxes composed and saved but not yet sent, in "Pending Faxes" of the user data folder.
// Beside its index it keeps the marks of the faxes being sent ("Pending Faxes Being Sent", the
// index lines of the marked faxes): the protocol cannot tell a fax sent twice from two faxes,
// so a fax whose send was cut short is not sent again without the user's word. The marks are
// read with the index and matched to the faxes by their lines as loaded; from then on a mark
// follows its fax through every change and save. Whatever a kill interrupts, every line of a
// marked fax in the index on disk is in the marks on disk: a mark leaves the marks only once
// the index on disk no longer holds that line.
class FXPendingFaxesFolder : public FXLocalOutgoingFolder {
public:
    // parent is the application's user data folder.
    explicit FXPendingFaxesFolder(const QString& parent);

    // Writes the marks with the new lines of the marked faxes, the index, then the marks
    // without the lines the index no longer holds, all in the save's write turn.
    void Save() override;

    // After the server took the fax: with keepCopy, a copy with copies of its files goes into
    // the sent folder and the sent index is saved; then the fax leaves this folder as Delete
    // takes it out, its mark last. A kill in between leaves the fax in both folders, still
    // marked here, never in neither. A failed save raises and leaves the fax here, marked.
    void FileAsSent(const std::shared_ptr<FXOutgoingFax>& fax, FXSentFaxesFolder& sent, bool keepCopy);

    // Writes the mark of a listed fax to disk before its first request; raises, with the
    // reason, when it cannot, and the fax must then not go out. A fax not listed here gets no
    // mark.
    void MarkBeingSent(const std::shared_ptr<FXOutgoingFax>& fax);
    // No byte of the fax reached the server, or the server refused it with an answer: it holds
    // nothing, the fax may go again.
    void ClearBeingSent(const std::shared_ptr<FXOutgoingFax>& fax);
    // Whether the listed fax carries the mark of a send that did not end.
    bool BeingSent(const std::shared_ptr<FXOutgoingFax>& fax);

protected:
    // The index, then the marks, published together. Marks that cannot be read mark every fax:
    // fresh marks take their place and what stood there is set aside and logged, so that each
    // fax is asked about before it goes again.
    bool ReadFolder() override;

private:
    struct MarksRead {
        QList<std::weak_ptr<FXOutgoingFax>> marked;
        std::optional<QSet<QString>> lines;
        // Why no fax can be told unmarked; empty for marks read whole.
        QString damage;
    };

    QString MarksFile() const;
    MarksRead ReadMarks(const ReadList& list);
    // The lines the marks must hold: of each marked fax, its line in the index on disk (with
    // onDisk), and its line in next, or, without next, as it is now while it is listed.
    QStringList MarkLines(const IndexContent* next, bool onDisk);
    // In the write turn: the marks with the lines of the marked faxes as they are now.
    void WriteMarks();
    // In the write turn, without the run lock: replaces the marks file with the lines, or
    // removes it when there are none; never writes through a link. What stands at the path is
    // set aside first when damage gives a reason, or when it is no regular file.
    void WriteMarksFile(const QString& file, const QStringList& lines, const QString& damage = {});
    void RenewMarks(const QString& damage);
    int MarkIndex(const FXOutgoingFax* fax) const;

    QList<std::weak_ptr<FXOutgoingFax>> mMarked;
    // The lines of the marks file as last read or written; none when a write failed. Touched in
    // the write turn only, once the folder is loaded.
    std::optional<QSet<QString>> mMarkLinesOnDisk;
};
