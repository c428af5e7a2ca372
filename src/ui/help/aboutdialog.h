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
    QLabel* m_pictureLabel = nullptr;
    QLabel* m_purposeLabel = nullptr;  // what the program is for
    QLabel* m_versionLabel = nullptr;
    QLabel* m_siteLabel = nullptr;  // the web site, a link
    QLabel* m_emailLabel = nullptr;
    QToolButton* m_closeButton = nullptr;  // "Закрыть"
};
