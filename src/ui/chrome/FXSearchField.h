#pragma once

#include "FXEditField.h"

// The edit field that filters a list: it shows the desktop's own cue text under the key
// "SearchQueText".
class FXSearchField : public FXEditField {
    Q_OBJECT

public:
    using FXEditField::FXEditField;

protected:
    void Opening() override;
};
