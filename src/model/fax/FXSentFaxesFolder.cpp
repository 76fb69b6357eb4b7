/*
 * Hands the base folder the two fixed names the sent copies are kept under.
 */
#include "FXSentFaxesFolder.h"

FXSentFaxesFolder::FXSentFaxesFolder(const QString& parent)
    : FXLocalOutgoingFolder(parent, QStringLiteral("Sent Faxes"),
                            QStringLiteral("Sent Faxes Configuration")) {}
