#pragma once

#include <QDialog>
#include <optional>

class QSpinBox;

// "Книга учёта выданных аттестатов": asks for the registration number of the class's first
// graduate, the next free number of the school's book.
class RegisterNumberDialog : public QDialog {
    Q_OBJECT
  public:
    explicit RegisterNumberDialog(QWidget* parent);

    // Runs the window; the first number, or nothing when cancelled.
    std::optional<int> ask();

  private:
    QSpinBox* m_numberBox = nullptr;  // SpinEdit1
};
