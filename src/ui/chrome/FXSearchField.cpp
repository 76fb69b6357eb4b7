/*
 * Sets the localized cue text as the placeholder when Opening runs.
 */
#include "FXSearchField.h"

#include "base/AppServices.h"

void FXSearchField::Opening() {
    setPlaceholderText(AppServices::LocalizedString(QStringLiteral("SearchQueText")));
}
