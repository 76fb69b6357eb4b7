#pragma once

#include <QString>

#include <optional>

namespace platform {

// The version of the fax printer's driver, as the print system tells it to every user: the
// queue's make and model, which the driver's nickname gives as "Norvane Fax, <version>". The
// driver's description file itself is root's to read.
class PrinterDriverInfo {
public:
    // "Norvane Fax PPD File Version: " followed by the version of the first queue that answers
    // of "_Norvane_Fax", "_Nor_vane_Fax" and "NORVANE_FAX" (empty when its make and model has
    // none), or by "Unknown or not installed" when none does. Runs "lpoptions -p" for each
    // name, at most 5 seconds each: call it on a worker. A cancel of the worker raises.
    static QString Version();
    // The version that the make and model carry after their first comma; empty without one.
    static QString VersionOfMakeAndModel(const QString& makeAndModel);
    // The "printer-make-and-model" value of lpoptions' listing; none when it has none.
    static std::optional<QString> MakeAndModelOfOptions(const QString& options);
};

} // namespace platform
