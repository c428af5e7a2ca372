#pragma once

#include <QGroupBox>
#include <QStringList>

#include "project/classdocument.h"

class QPlainTextEdit;

// "Список предметов": the class's subject list as the clerk types it, one subject a line in
// certificate order, beside the instructions for it. The list goes to the class as it is typed;
// the snapshot, "Готово" and "Отмена" work as in the settings panel, and "Готово" refuses a line
// holding a separator of the record line.
class SubjectListPanel : public QGroupBox {
    Q_OBJECT
  public:
    explicit SubjectListPanel(ClassDocument& document, QWidget* parent = nullptr);

    QString text() const;  // exactly as typed
    void takeSnapshot();   // the panel is shown
    void focusFirstField();

  signals:
    void accepted();   // "Готово" with a list that can be stored
    void cancelled();  // "Отмена", after the snapshot was put back

  private:
    void done();
    void refresh();  // the class's list into the editor

    ClassDocument& m_document;
    QPlainTextEdit* m_subjectsEdit = nullptr;  // Memo1
    int m_snapshot = 0;  // the class's step when the panel was shown
    bool m_refreshing = false;
};
