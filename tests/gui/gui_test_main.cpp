// The GUI tests' main: one QApplication for every test (on the platform CTest names, the
// offscreen one), made only when tests run, not when they are listed.
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<QApplication> application;
    if (!GTEST_FLAG_GET(list_tests)) application = std::make_unique<QApplication>(argc, argv);
    return RUN_ALL_TESTS();
}
