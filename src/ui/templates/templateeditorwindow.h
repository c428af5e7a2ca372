#pragma once

#include <QDialog>
#include <QVector>

#include "templates/templateset.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The window in which the clerk types where the fields of one page of the blanks lie, measured
// with a ruler. It is built from the template table: one group box per printed field with its
// "Слева", "Сверху" and "Длина" boxes. Each edit box shows one value of the program's one
// template set, and typing changes that value at once.
//
// Each value is checked as it is typed (print/millimetres.h): one that is no number of
// millimetres is framed in red and the line above the buttons says why, naming the page, the
// field and the template file. "Сохранить" (Enter) refuses while a value typed since the window
// opened is no number (one the window opened with, from an older file, is only framed), and
// otherwise keeps the values and reports templatesModified(); "Отмена" (Esc) puts back the
// values the window had when the menu opened it; the title bar's close button keeps the values
// and reports templatesModified() only when one of them differs from the opening (refusing, as
// "Сохранить" does, a value typed that is no number).
class TemplateEditorWindow : public QDialog {
    Q_OBJECT

  public:
    TemplateEditorWindow(TemplatePage page, TemplateSet& templates, QWidget* parent = nullptr);

    TemplatePage page() const { return m_page; }

    // The menu command: takes the backup of the page's values, shows them and runs the window
    // until it closes.
    void openFromMenu();

    // Shows the template set's current values again (after a template file was loaded).
    void showTemplateValues();

  signals:
    // The values were accepted: the template file counts as changed.
    void templatesModified();

  protected:
    void showEvent(QShowEvent* event) override;
    // Esc is the cancel button.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

  private:
    QVector<QString> pageValues() const;
    // Why value `editIndex` of the page is no length, or an empty text.
    QString valueProblem(int editIndex) const;
    // Marks value `editIndex` and updates the line that names the first refused value.
    void showValueProblem(int editIndex);
    // Shows the first value typed since the window opened that is no number, and puts the focus
    // on it; false when there is none.
    bool refuseValueThatIsNoNumber();

    void save();    // "Сохранить"
    void cancel();  // "Отмена"

    TemplatePage m_page;
    TemplateSet& m_templates;
    int m_firstValue = 0;              // the page's first value in the template set
    QVector<QLineEdit*> m_valueEdits;  // the page's values in file order
    // Which box and which of its values each edit holds, for the messages.
    struct ValuePart {
        TemplateBox box;
        int part;  // 0 "Слева", 1 "Сверху", 2 "Длина", 3 the distance between lines
    };
    QVector<ValuePart> m_valueParts;
    QLabel* m_problemLabel = nullptr;  // the first value still to correct
    QVector<QString> m_backup;         // the values when the menu opened the window
    QPushButton* m_cancelButton = nullptr;
};
