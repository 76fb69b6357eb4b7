#pragma once

#include "base/FXLocalePlugin.h"
#include "model/FXPreferences.h"
#include "model/annotate/FXAnnotationToolsFile.h"
#include "ui/annotate/FXAnnotationPalette.h"

#include "support/TemporaryHome.h"
#include "support/TestServices.h"

#include <QDir>
#include <QLocale>
#include <QPointer>

#include <gtest/gtest.h>

// The window that owns a palette, as the palette tells it: each call in order.
class RecordingOwner : public FXAnnotationPaletteOwner {
public:
    QStringList calls;
    std::shared_ptr<FXAnnotationTool> pasteTool;

    void SetMode(int mode) override { calls << QStringLiteral("Mode %1").arg(mode); }
    void SetPasteNum(int number) override { calls << QStringLiteral("PasteNum %1").arg(number); }
    void SetPasteTool(const std::shared_ptr<FXAnnotationTool>& tool) override {
        calls << QStringLiteral("PasteTool ") + (tool ? tool->mName : QStringLiteral("none"));
        pasteTool = tool;
    }
    void AnnotationPaletteClosed() override { calls << QStringLiteral("Closed"); }
};

// Sets the default locale, which the locale plug-in and the date forms read, for a scope.
class DefaultLocale {
public:
    explicit DefaultLocale(const QString& name) { QLocale::setDefault(QLocale(name)); }
    ~DefaultLocale() { QLocale::setDefault(mBefore); }

private:
    QLocale mBefore;
};

// A palette over a tools list with its file in the temporary home, the services answering the
// preferences and the locale plug-in as the client binds it, in the en_US locale.
class PaletteFixture : public ::testing::Test {
protected:
    PaletteFixture() {
        QDir().mkpath(folder);
        services.SetPreferences(&preferences);
        services.SetLocalePlugin(&plugin);
    }
    ~PaletteFixture() override { delete palette; }

    static std::shared_ptr<FXAnnotationTool> Tool(int number) {
        auto tool = std::make_shared<FXAnnotationTool>();
        tool->mName = QStringLiteral("Tool%1").arg(number);
        tool->mSummary = QStringLiteral("Stamp %1").arg(number);
        tool->mPicture = QImage(8, 6, QImage::Format_RGB32);
        tool->mPicture.fill(QColor(number * 30, number * 30, number * 30));
        return tool;
    }
    // A palette over that many saved tools, shown.
    FXAnnotationPalette* Open(int toolCount = 0) {
        for (int i = 1; i <= toolCount; ++i)
            tools << Tool(i);
        if (toolCount > 0)
            toolsFile->Save(tools);
        palette = new FXAnnotationPalette(owner, tools, *toolsFile);
        palette->show();
        return palette;
    }

    DefaultLocale locale{QStringLiteral("en_US")};
    TestServices services;
    FXPreferences preferences;
    FXLocalePlugin plugin;
    QString folder = QDir(TemporaryHome::Path()).filePath(QStringLiteral("AnnotationTools"));
    std::unique_ptr<FXAnnotationToolsFile> toolsFile = std::make_unique<FXAnnotationToolsFile>(folder);
    FXAnnotationToolList tools;
    RecordingOwner owner;
    QPointer<FXAnnotationPalette> palette;
};
