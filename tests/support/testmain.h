#pragma once

#include <QApplication>
#include <QTest>

// The main function of a window test file that holds several test classes: runs them one after
// another in one application, each gone before the next starts; the status is not 0 when any
// of them failed.
template <typename TestClass>
int runTestClass(int argc, char** argv) {
    TestClass test;
    return QTest::qExec(&test, argc, argv);
}

template <typename... TestClasses>
int runTestClasses(int argc, char** argv) {
    QApplication app(argc, argv);
    int status = 0;
    ((status |= runTestClass<TestClasses>(argc, argv)), ...);
    return status;
}
