#pragma once

#include "FXLocalOutgoingFolder.h"

#include <QHash>
#include <QList>

#include <memory>

class FXSentFaxesFolder;

// The faxes composed and saved but not yet sent, in "Pending Faxes" of the user data folder.
// Beside its index it keeps the marks of the faxes being sent ("Pending Faxes Being Sent", the
// index lines of the marked faxes): the protocol cannot tell a fax sent twice from two faxes,
// so a fax whose send was cut short is not sent again without the user's word. The marks are
// read with the index and matched to the faxes by their lines as loaded; from then on a mark
// follows its fax through every change and save.
class FXPendingFaxesFolder : public FXLocalOutgoingFolder {
public:
    // parent is the application's user data folder.
    explicit FXPendingFaxesFolder(const QString& parent);

    // Reads the index, then the marks. Marks that cannot be read mark every fax: the file is
    // set aside and logged, and each fax is asked about before it goes again.
    bool Load() override;
    // Saves the index, then the marks with the faxes' lines as they now are.
    void Save() override;

    // After the server took the fax: takes it out of this folder and saves this index before
    // the fax is listed as sent (and the sent index saved), so that no crash or failed save can
    // leave it offered for sending again; then drops its mark. Without keepCopy the fax leaves
    // this folder and its files (attachments, annotations, cover page) are deleted. A failed
    // save of this index raises before anything reaches the sent folder or is deleted.
    void FileAsSent(const std::shared_ptr<FXOutgoingFax>& fax, FXSentFaxesFolder& sent, bool keepCopy);

    // Writes the mark of a listed fax to disk before its first request; raises, with the
    // reason, when it cannot, and the fax must then not go out. A fax not listed here gets no
    // mark.
    void MarkBeingSent(const std::shared_ptr<FXOutgoingFax>& fax);
    // The server refused the fax with an answer: it holds nothing, the fax may go again.
    void ClearBeingSent(const std::shared_ptr<FXOutgoingFax>& fax);
    // Whether the listed fax carries the mark of a send that did not end.
    bool BeingSent(const std::shared_ptr<FXOutgoingFax>& fax);

private:
    QString MarksFile() const;
    // The marks on disk, matched once to the faxes just loaded.
    void ReadMarks();
    // Each listed fax's line as the index on disk holds it.
    void RememberLines();
    bool MarkedFaxChanged() const;
    // The lines of the marked faxes still listed, as the index on disk holds them and as they
    // now are; no file when there is none. Whatever else than a regular file stands at the
    // path is set aside first, never written through.
    void WriteMarks();
    // Moves whatever stands at the marks' path aside, logged with the reason.
    void SetMarksAside(const QString& reason);
    int MarkIndex(const FXOutgoingFax* fax) const;

    QList<std::weak_ptr<FXOutgoingFax>> mMarked;
    QHash<const FXOutgoingFax*, QString> mLinesOnDisk;
};
