#include "support/TemporaryHome.h"

#include <QApplication>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The home must be in place before Qt reads any folder location.
    TemporaryHome home;
#if defined(NV_TEST_APPLICATION_GUI)
    QApplication app(argc, argv);
#elif defined(NV_TEST_APPLICATION_CORE)
    QCoreApplication app(argc, argv);
#endif
    return RUN_ALL_TESTS();
}
