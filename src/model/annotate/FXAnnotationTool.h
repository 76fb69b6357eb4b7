#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <memory>

// One stamp tool of the annotation palette: a custom stamp of the user's (kept in the
// annotation tools file) or the palette's own date stamp.
struct FXAnnotationTool {
    // The picture's file in the tools folder as last saved; empty for a tool never saved.
    QString mFileName;
    QString mName;
    // RGB32; pure white is not drawn, so only the marks land on the page.
    QImage mPicture;
    // The user's description, shown as the help tag of the tool's palette button.
    QString mSummary;
};

// The custom stamp tools in palette order.
using FXAnnotationToolList = QList<std::shared_ptr<FXAnnotationTool>>;
