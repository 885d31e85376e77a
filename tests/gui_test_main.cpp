#include <gtest/gtest.h>

#include "platform/application.h"

// One application object for every widget test, on the offscreen platform
// unless the environment names another.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
