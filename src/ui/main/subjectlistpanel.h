#pragma once

#include <QGroupBox>
#include <QStringList>

class QPlainTextEdit;

// "Список предметов": the subject list as the clerk types it, one subject a line in certificate
// order, beside the instructions for it. Snapshot, baseline, "Готово" and "Отмена" work as in the
// settings panel; "Готово" refuses a line holding a separator of the record line.
class SubjectListPanel : public QGroupBox {
    Q_OBJECT
  public:
    explicit SubjectListPanel(QWidget* parent = nullptr);

    QString text() const;  // exactly as typed
    void setText(const QString& text);
    QStringList subjectNames() const;  // the non-empty lines: the subject list

    void takeSnapshot();
    void noteSaved();
    bool changedSinceBaseline() const;

  signals:
    void accepted();   // "Готово" with a list that can be stored
    void cancelled();  // "Отмена", after the snapshot was put back

  private:
    void done();

    QPlainTextEdit* m_subjectsEdit = nullptr;  // Memo1
    QString m_snapshot;
    QString m_baseline;
};
