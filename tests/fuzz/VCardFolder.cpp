// A vCard file in the system address book's folder, read as the address book reads the folder.

#include "FuzzSupport.h"

#include "platform/VCardFolder.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QDir folder(QDir(fuzz::FreshHome()).filePath(QStringLiteral("contacts")));
    fuzz::WriteFile(folder.filePath(QStringLiteral("card.vcf")), fuzz::Bytes(data, size));
    fuzz::Tolerating([&] { platform::VCardFolder(folder.path()).Read(); });
    return 0;
}
