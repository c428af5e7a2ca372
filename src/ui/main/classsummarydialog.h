#pragma once

#include <QDialog>
#include <functional>

#include "services/classsummary.h"

class ClassDocument;
class QListWidget;

// "Итоги класса": the class's results at a glance, for the teachers' council and before the
// blanks go in. The graduates whose final grades earn the certificate with distinction and those
// one grade short (the clerk decides; nothing here is decided for them), a bar of the grades of
// each subject with its counts and mean, and what the records still lack — a double-click (or
// Enter) on a line of that list opens the graduate in the editor, at the field that lacks.
// "Печать..." prints the same on one sheet.
class ClassSummaryDialog : public QDialog {
    Q_OBJECT
  public:
    // `editGraduate` opens the graduate of a row in the editor at the field that lacks; `print`
    // prints the sheet.
    using EditGraduate = std::function<void(int row, const RecordField& at)>;
    ClassSummaryDialog(const ClassDocument& document, EditGraduate editGraduate,
                       std::function<void()> print, QWidget* parent = nullptr);

    const ClassSummary& summary() const { return m_summary; }

  private:
    EditGraduate m_editGraduate;
    ClassSummary m_summary;
    QListWidget* m_missing = nullptr;  // MissingList
};
