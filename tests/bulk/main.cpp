// GoogleTest first, then the application object the Qt parts expect (SQL drivers, event loop).
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char **argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
