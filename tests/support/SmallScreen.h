// A test's main() on an offscreen screen of 1280x800, the smallest the
// program is laid out for.
#pragma once

#include <QApplication>
#include <QtTest>

#define VELMAR_SMALL_SCREEN_MAIN(TestClass) VELMAR_SCREEN_MAIN(TestClass, "screen-1280x800.json")

// The same on the offscreen screen of a configuration file of support/.
#define VELMAR_SCREEN_MAIN(TestClass, config)                                                \
    int main(int argc, char **argv)                                                        \
    {                                                                                      \
        if (qgetenv("QT_QPA_PLATFORM") == "offscreen")                                     \
            qputenv("QT_QPA_PLATFORM",                                                     \
                    "offscreen:configfile=" VELMAR_SUPPORT_DIR "/" config);                \
        QApplication app(argc, argv);                                                      \
        TestClass t;                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                         \
        return QTest::qExec(&t, argc, argv);                                               \
    }
