/*
 * Window tests keep their application when windows close and check ModalSteps problems after each
 * test.
 */
#include "support/windowtest.h"

#include <QApplication>
#include <QTest>
#include <utility>

#include "support/modalsteps.h"

void WindowTest::initTestCase() {
    QApplication::setQuitOnLastWindowClosed(false);
}

void WindowTest::cleanup() {
    // The exchange zeroes the count, so one failure does not carry into later tests.
    QCOMPARE(std::exchange(ModalSteps::problems(), 0), 0);
}
