#pragma once

#include <QDialog>

class QLabel;
class QToolButton;

// The About window: the program's purpose, its version, the maker's web site and e-mail.
class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    // `programVersion` is read once, when the window is created.
    AboutDialog(const QString& programVersion, QWidget* owner);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void SpeedButton1Click();

    QLabel* Image1;
    QLabel* Label1;  // what the program is for
    QLabel* Label2;  // the version
    QLabel* Label3;  // the web site, a link
    QLabel* Label4;  // the e-mail
    QToolButton* SpeedButton1;
};
