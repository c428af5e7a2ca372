#pragma once

#include <QGroupBox>

// The panel the program opens with: three pictures of the steps and the getting-started texts
// (how to fill in the settings, the subjects and the graduates, how to try the positions on
// drafts, and where the class's files are kept).
class StartPanel : public QGroupBox {
    Q_OBJECT
  public:
    explicit StartPanel(QWidget* parent = nullptr);
};
