#pragma once

#include "model/FXObject.h"

#include <QString>

// One cover page that a server offers to put in front of a fax. Plain fields: setting one
// sends no notice.
class FXCoverPage : public FXObject {
public:
    int Attributes() const { return mAttributes; }
    void SetAttributes(int attributes) { mAttributes = attributes; }
    QString Name() const { return mName; }
    void SetName(const QString& name) { mName = name; }

private:
    int mAttributes = 0;
    QString mName;
};
