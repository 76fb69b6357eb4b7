#pragma once

#include "FXObject.h"

#include <QString>

// A group of users on the fax server. Writing a field sends no notice.
class FXUserGroup : public FXObject {
public:
    bool DDI() const { return mDDI; }
    void SetDDI(bool value) { mDDI = value; }
    // Attribute bits as the server gives them; kept, not interpreted.
    int Attributes() const { return mAttributes; }
    void SetAttributes(int value) { mAttributes = value; }
    QString Name() const { return mName; }
    void SetName(const QString& value) { mName = value; }

private:
    bool mDDI = false;
    int mAttributes = 0;
    QString mName;
};
