#pragma once

#include <QDialog>
#include <QVector>

#include "templates/templateset.h"

class QLineEdit;
class QPushButton;

// The window in which the clerk types where the fields of one page of the blanks lie, measured
// with a ruler. It is built from the template table: one group box per printed field with its
// "Слева", "Сверху" and "Длина" boxes. Each edit box shows one value of the program's one
// template set, and typing changes that value at once.
//
// "Сохранить" (Enter) keeps the values and reports templatesModified(); "Отмена" (Esc) puts
// back the values the window had when the menu opened it; the title bar's close button keeps
// the values and reports templatesModified() only when one of them differs from the opening.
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

    void save();    // "Сохранить"
    void cancel();  // "Отмена"

    TemplatePage m_page;
    TemplateSet& m_templates;
    int m_firstValue = 0;              // the page's first value in the template set
    QVector<QLineEdit*> m_valueEdits;  // the page's values in file order
    QVector<QString> m_backup;         // the values when the menu opened the window
    QPushButton* m_cancelButton = nullptr;
};
