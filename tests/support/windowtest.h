#pragma once

#include <QObject>

// A test of the windows: closing the last window does not end the test's application, and after
// each test function every modal window whose steps were queued had opened and was closed by
// them (ModalSteps::problems() is 0 again).
class WindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanup();
};
