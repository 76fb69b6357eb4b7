#pragma once

#include <QString>

// The help documents beside the program. A window's help names a page by the text of its page
// key; "HelpFolderPath" followed by that text is the document's path from the application
// folder, "/" between the steps. Both texts come from language tables that lie beside the
// program, so the path is never trusted: a step may not be empty, "." or "..", links are
// followed and must end inside the help folder, and only a document is opened, never a
// program or a desktop entry.
class FXHelpPages {
public:
    explicit FXHelpPages(QString applicationFolder) : mApplicationFolder(std::move(applicationFolder)) {}

    // The help folder with its links resolved; empty when its path is refused or a step of it
    // is missing.
    QString HelpFolder() const;
    // The document that the page names, with its links resolved; empty when there is none
    // that may be opened.
    QString Document(const QString& page) const;
    // Opens the page's document with the desktop's program for it; otherwise shows the help
    // alert for the page's path from the application folder.
    void Show(const QString& page) const;

    // The help alert: no help document at path.
    static void ShowNotFound(const QString& path);

private:
    // The item at the relative path, when every step of it is allowed and exists.
    QString Walk(const QString& path) const;
    static bool IsDocument(const QString& file);

    QString mApplicationFolder;
};
