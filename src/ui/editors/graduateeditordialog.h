#pragma once

#include <QDialog>
#include <QStringList>
#include <array>
#include <optional>

#include "records/graduaterecord.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class AdditionalInfoDialog;
class DativeProposal;

// "Оценки выпускника": the window in which one graduate is added or changed. The graduates list
// opens it through addGraduate() or editGraduate() and gets back the graduate that "Сохранить"
// built; putting it into the class is the list's business. The 17 lines of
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
    // of the subject list, in order) and runs the window. Returns the new graduate,
    // or nothing when the window was left without saving.
    std::optional<GraduateRecord> addGraduate(const QStringList& subjectNames);
    // "Изменить": loads `recordLine` into the fields, the 17 lines and the grid, and runs the
    // window. Returns the changed graduate, or nothing when left without saving.
    std::optional<GraduateRecord> editGraduate(const QStringList& subjectNames,
                                               const GraduateRecord& record);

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
    std::optional<GraduateRecord> run();
    void finish(int result);
    void emptyGradeCells();
    // The personal fields, the grades and the 17 lines as they stand.
    QStringList enteredInput() const;
    // True when nothing was typed since the window opened, or the clerk agreed to lose it.
    bool mayLeaveWithoutSaving();

    // "Сохранить": refuses with the message of GraduateRecordProblem() (records/graduatefields.h),
    // asks before saving a graduate without grades, then keeps the graduate and closes.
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
    EditorMode m_mode = EditorMode::Adding;
    std::optional<GraduateRecord> m_savedRecord;
    // The dative forms proposed from the nominative ones, with the note Label16 beside them.
    DativeProposal* m_dativeProposal = nullptr;
    QStringList m_openedInput;  // enteredInput() when the window opened
};
