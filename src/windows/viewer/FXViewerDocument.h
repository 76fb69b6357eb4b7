#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class FXAccount;
class FXAttachment;
class FXFax;
class FXObject;

// What a viewer shows, without its window: one fax of an account, stepping through the faxes
// of the list it was opened from, or one attachment file on its own. Numbers the pages across
// the cover page (one page) and the attachments, and reads each page from its file.
class FXViewerDocument {
public:
    explicit FXViewerDocument(std::shared_ptr<FXAttachment> attachment);
    // The list to step through holds the faxes among objects, in their order.
    FXViewerDocument(std::shared_ptr<FXFax> fax, std::shared_ptr<FXAccount> account,
                     const QList<std::shared_ptr<FXObject>>& objects = {});

    std::shared_ptr<FXAccount> Account() const { return mAccount; }
    std::shared_ptr<FXAttachment> Attachment() const { return mAttachment; }
    std::shared_ptr<FXFax> Fax() const { return mFax; }
    const QList<std::shared_ptr<FXFax>>& FullFaxList() const { return mFullFaxList; }
    // Where the fax is in the list, by identity; -1 when it is not there.
    int FaxPosition() const;
    // Makes the fax offset places further down the list the one in view; false, changing
    // nothing, when the list has no fax there.
    bool StepToFax(int offset);
    // The attachment's name, or the fax's subject with its place in a list of two or more;
    // none for neither.
    std::optional<QString> Title() const;

    // The retrieved files' pages; until they are in, the fax's own count.
    int PageCount() const;
    // The first page of an item of the attachments popup (the cover page first, when there
    // is one); -1 when the item lies past the last attachment.
    int AttachmentToPage(int item) const;
    // The item of the attachments popup that holds the page; -1 for none.
    int PageToAttachment(int page) const;
    // The file that holds the page, with the page's index in it; empty for none.
    QString PageToFile(int page, int& pageInFile) const;
    // Reads one page; FXFileNotFoundException when no file holds it, UnsupportedFormatException
    // when the file or the page cannot be read. fullDepth keeps the page's own depth (printing).
    QImage LoadPage(int page, bool fullDepth) const;

private:
    bool HasCover() const;

    std::shared_ptr<FXAccount> mAccount;
    std::shared_ptr<FXAttachment> mAttachment;
    std::shared_ptr<FXFax> mFax;
    QList<std::shared_ptr<FXFax>> mFullFaxList;
};
