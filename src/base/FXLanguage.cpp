/*
 * Stores the three values just as given, without checking them.
 */
#include "FXLanguage.h"

FXLanguage::FXLanguage(const QString& identifier, const QString& label, const QString& file)
    : mIdentifier(identifier), mLabel(label), mFile(file) {}
