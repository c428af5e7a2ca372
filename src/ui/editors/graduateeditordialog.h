#pragma once

#include <QDialog>
#include <QStringList>
#include <array>
#include <optional>

#include "records/graduaterecord.h"
#include "records/recordfield.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class AdditionalInfoDialog;
class DativeProposal;

// "Оценки выпускника": the window in which one graduate is added or changed. The graduates list
// opens it through addGraduate() or editGraduate() and gets back the graduate that "Сохранить"
// took; putting the graduate into the class is the list's business. The 17 lines of
// additional information live in the additional-information window, which this window opens
// and fills.
class GraduateEditorDialog : public QDialog {
    Q_OBJECT

  public:
    enum class EditorMode { Adding, Editing };

    explicit GraduateEditorDialog(QWidget* parent = nullptr);

    // The program's one additional-information window, which holds the graduate's 17 lines; it
    // is created after this window and must be set before the window is used. Its "Готово"
    // counts as a change of the project, reported through projectModified().
    void setAdditionalInfoWindow(AdditionalInfoDialog* window);

    // "Добавить": empties every field, shows the grid of `subjectNames` (the non-empty lines
    // of the subject list, in order) and runs the window. Returns the new graduate, or nothing
    // when the window was left without saving.
    std::optional<GraduateRecord> addGraduate(const QStringList& subjectNames);
    // "Изменить": loads `record` into the fields, the 17 lines and the grid, and runs the window
    // with the focus in `at` (the surname unless a finding or the class summary sends the clerk
    // to another field), that field marked and its text selected. A grade of a subject the grid
    // does not show leads to the first grade. Returns the changed graduate, or nothing when left
    // without saving.
    std::optional<GraduateRecord> editGraduate(const QStringList& subjectNames,
                                               const GraduateRecord& record,
                                               const std::optional<RecordField>& at = {});

    // Empties the twelve personal fields, every grade cell and the 17 additional lines.
    void clearFields();

    EditorMode editorMode() const { return m_mode; }

  signals:
    // "Сохранить" was pressed (also when it then refused to save), or the additional
    // information was accepted with "Готово": the project counts as changed.
    void projectModified();

  protected:
    void showEvent(QShowEvent* event) override;
    // Esc is the cancel button.
    void reject() override;
    // Every way of closing empties the grade cells; the title bar's button saves nothing and,
    // like "Отмена", asks first when something was typed since the window opened.
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildGrid(const QStringList& subjectNames);
    std::optional<GraduateRecord> run(const std::optional<RecordField>& at = {});
    // The control in which the clerk types `field`: a personal field's edit, the button of the
    // 17 lines, or the grade grid with the subject's row made current. The one place where a
    // field of the record meets the window.
    QWidget* controlOf(const RecordField& field);
    // Puts the focus in `field`, selects its text and marks it (or the grade's subject) until
    // the window closes.
    void focusField(const RecordField& field);
    void clearFieldMark();
    void finish(int result);
    void emptyGradeCells();
    // The personal fields, the grades and the 17 lines as they stand.
    QStringList enteredInput() const;
    // True when nothing was typed since the window opened, or the clerk agreed to lose it.
    bool mayLeaveWithoutSaving();

    // "Сохранить": refuses with the message of FindGraduateRecordProblem()
    // (records/graduatefields.h) and puts the focus on the field to correct, asks before saving
    // a graduate without grades, then keeps the graduate and closes.
    void save();
    void cancel();              // "Отмена"
    void openAdditionalInfo();  // "Заполнить дополнительные сведения"

    AdditionalInfoDialog* m_additionalInfoDialog = nullptr;
    // The graduate's twelve personal fields in line order: surname, first name and patronymic in
    // the nominative and in the dative, birth day, month and year, certificate code, series and
    // number.
    std::array<QLineEdit*, 12> m_personalFieldEdits{};
    QTableWidget* m_gradeGrid = nullptr;  // a row per subject: the subject and its grade
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_additionalInfoButton = nullptr;  // Button3
    QWidget* m_markedControl = nullptr;  // the field the window was opened at, while marked
    int m_markedGradeRow = -1;           // the row of the grade the window was opened at
    EditorMode m_mode = EditorMode::Adding;
    std::optional<GraduateRecord> m_saved;
    // The dative forms proposed from the nominative ones, with the note Label16 beside them.
    DativeProposal* m_dativeProposal = nullptr;
    QStringList m_openedInput;  // enteredInput() when the window opened
};
