#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// The Help window: the official guide to filling in the blanks and keeping the register of
// issued certificates.
class HelpDialog : public QDialog {
    Q_OBJECT
  public:
    explicit HelpDialog(QWidget* owner);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QPlainTextEdit* m_guideText = nullptr;  // the guide, read only
    QPushButton* m_closeButton = nullptr;   // "Закрыть"
};
