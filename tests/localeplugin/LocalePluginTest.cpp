/*
 * Checks what the plug-in registers for a given framework version and how FXLocalePlugin answers
 * when a method or the whole library is missing. The version is given to the constructor and
 * decides whether the two classes join the three global methods. Failures show as empty text and
 * as lines in TestServices' log, so each test creates the services before the plug-in.
 */
#include "BoundPlugin.h"

#include "support/TestServices.h"

#include <QDir>

namespace {

// In the order of registration: the test compares them with the first three declarations.
const QStringList kGlobals = {QStringLiteral("GetLabelString(labelNumber as Integer) as String"),
                              QStringLiteral("GetLabelColor(labelNumber as Integer) as Color"),
                              QStringLiteral("GetSystemEncoding as Integer")};

struct Registration {
    double version;
    bool classes;
};

class LocalePluginRegistrationTest : public ::testing::TestWithParam<Registration> {};

TEST_P(LocalePluginRegistrationTest, OldFrameworksGetTheGlobalMethodsAlone) {
    TestServices services;
    const FXLocalePlugin plugin(FXLocalePlugin::DefaultPath(), GetParam().version);
    const QStringList declarations = plugin.Declarations();
    // Stops here if there are fewer, as the checks below take the first three for granted.
    ASSERT_GE(declarations.size(), 3);
    EXPECT_EQ(declarations.mid(0, 3), kGlobals);
    if (!GetParam().classes) {
        EXPECT_EQ(declarations.size(), 3);
        return;
    }
    const auto count = [&](const QString& prefix) {
        return std::count_if(declarations.begin(), declarations.end(),
                             [&](const QString& d) { return d.startsWith(prefix); });
    };
    EXPECT_EQ(count(QStringLiteral("LocaleInfo.")), 19);
    // The constructor, the destructor and twelve methods.
    EXPECT_EQ(count(QStringLiteral("CurrencyFormatter.")), 14);
    // Order counts as well as number: the globals fill 0 to 2, then LocaleInfo begins, and
    // CurrencyFormatter's longer Format comes last.
    EXPECT_EQ(declarations.at(3), QStringLiteral("LocaleInfo.ComputerName() as String"));
    EXPECT_EQ(declarations.last(),
              QStringLiteral("CurrencyFormatter.Format(value as Double, positiveFormat as "
                             "String,negativeFormat as String) as String"));
    EXPECT_TRUE(services.LogLines().isEmpty()) << services.LogLines().join('|').toStdString();
}

// Not a single threshold: 100.0 gets the classes, the larger 2005.9 does not, and 2007.2 does
// again.
INSTANTIATE_TEST_SUITE_P(Versions, LocalePluginRegistrationTest,
                         ::testing::Values(Registration{5.5, false}, Registration{100.0, true},
                                           Registration{2007.2, true}, Registration{2005.9, false}));

TEST(LocalePluginTest, GlobalMethodsAnswerTheirConstants) {
    TestServices services;
    const FXLocalePlugin plugin;
    EXPECT_EQ(CallMethod<QString>(plugin, "GetLabelString(labelNumber as Integer) as String", 3), QString());
    EXPECT_EQ(CallMethod<quint32>(plugin, "GetLabelColor(labelNumber as Integer) as Color", 3), 0u);
    EXPECT_EQ(CallMethod<int>(plugin, "GetSystemEncoding as Integer"), 0);
}

TEST(LocalePluginTest, MissingMethodsAreLoggedOnceAndAnswerEmptyText) {
    TestServices services;
    DefaultLocale locale(QStringLiteral("en_US"));
    // At 5.5 the library loads but registers no LocaleInfo methods, so the three lookups below
    // fail one by one.
    const FXLocalePlugin plugin(FXLocalePlugin::DefaultPath(), 5.5);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(plugin.DateSeparator(), QString());
        EXPECT_EQ(plugin.AMDesignator(), QString());
        EXPECT_EQ(plugin.PMDesignator(), QString());
    }
    // Six calls leave three lines, one for each missing method, not one for each call.
    EXPECT_EQ(services.LogLines().size(), 3) << services.LogLines().join('|').toStdString();
    EXPECT_TRUE(services.LogLines().first().contains(QStringLiteral("LocaleInfo.DateSeparator() as String")));
}

TEST(LocalePluginTest, MissingLibraryIsLoggedOnceAndAnswersEmptyText) {
    for (const QString& path : {QDir::home().filePath(QStringLiteral("lib/libnorvane-locale.so")),
                                QStringLiteral("libnorvane-locale.so")}) {
        SCOPED_TRACE(path.toStdString());
        // Made anew for each path, so that the count below covers one plug-in.
        TestServices services;
        const FXLocalePlugin plugin(path);
        EXPECT_TRUE(plugin.Declarations().isEmpty());
        EXPECT_EQ(plugin.DateSeparator(), QString());
        EXPECT_EQ(plugin.PMDesignator(), QString());
        // One line for the library, and none for the methods that could not be found in it.
        EXPECT_EQ(services.LogLines().size(), 1) << services.LogLines().join('|').toStdString();
    }
}

TEST(LocalePluginTest, TheClientsThreeValuesFollowTheLocale) {
    TestServices services;
    // Made before a locale is set: the same plug-in must follow each later change of the default.
    const FXLocalePlugin plugin;
    {
        DefaultLocale locale(QStringLiteral("en_US"));
        EXPECT_EQ(plugin.DateSeparator(), QStringLiteral("/"));
        EXPECT_EQ(plugin.AMDesignator(), QStringLiteral("AM"));
        EXPECT_EQ(plugin.PMDesignator(), QStringLiteral("PM"));
    }
    DefaultLocale locale(QStringLiteral("de_DE"));
    EXPECT_EQ(plugin.DateSeparator(), QStringLiteral("."));
}

} // namespace
