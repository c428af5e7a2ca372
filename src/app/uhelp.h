#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// The Help window: the official guide to filling in the blanks and keeping the register of
// issued certificates.
class TForm6 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm6(QWidget* owner);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Button1Click();

    QPlainTextEdit* Memo1;
    QPushButton* Button1;
};
