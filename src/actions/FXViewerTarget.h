#pragma once

#include <QString>

#include <memory>

class FXAccount;
class FXFax;

// What the actions read and call of a fax viewer. The viewer implements it.
class FXViewerTarget {
public:
    virtual std::shared_ptr<FXAccount> Account() const = 0;
    // Brings the viewer to the front and fetches its fax again.
    virtual void Show() = 0;
    virtual std::shared_ptr<FXFax> Fax() const = 0;
    // Fills the page list from the fax's downloaded files.
    virtual void Populate() = 0;
    virtual void LoadSelectedPage() = 0;
    // The text shown in place of the pages (a failed download, for instance).
    virtual void ViewMessage(const QString& message) = 0;

protected:
    ~FXViewerTarget() = default;
};
