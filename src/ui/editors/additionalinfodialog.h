#pragma once

#include <QDialog>
#include <array>

#include "records/graduaterecord.h"

class QLineEdit;
class QPushButton;

// The question before a window of the graduate's data closes with what the clerk typed in it
// unsaved: "Да" drops the typing, "Нет" (the default, also Esc) keeps the window open.
bool MayDropTyping(QWidget* window);

// "Дополнительные сведения": the 17 lines of the supplement's section of that name for the
// graduate open in the graduate editor. The editor fills and reads the lines; the window itself
// only lets the clerk type them, accept or cancel, and copy them from one graduate to the next
// through a clipboard of its own that lasts until the program ends.
class AdditionalInfoDialog : public QDialog {
    Q_OBJECT

  public:
    using Lines = std::array<QString, kAdditionalInfoLines>;

    explicit AdditionalInfoDialog(QWidget* parent = nullptr);

    // The texts of the 17 lines, in print order.
    Lines lines() const;
    void setLines(const Lines& lines);
    void clearLines();

    // The lines kept by "Запомнить"; empty until the first press. The window lives as long as
    // the program, and so do they; they are never written to a file.
    const Lines& rememberedInfo() const { return m_rememberedInfo; }

  signals:
    // "Готово" was pressed: the project counts as changed.
    void projectModified();

  protected:
    void showEvent(QShowEvent* event) override;
    // Esc is the cancel button, which asks before dropping lines typed since the opening.
    void reject() override;
    // The title bar's close button keeps the lines as typed.
    void closeEvent(QCloseEvent* event) override;

  private:
    void confirm();               // "Готово"
    void cancel();                // "Отмена"
    void rememberLines();         // "Запомнить"
    void pasteRememberedLines();  // "Вставить запомненное"

    std::array<QLineEdit*, kAdditionalInfoLines> m_lineEdits{};  // the 17 lines, top to bottom
    QPushButton* m_cancelButton = nullptr;
    Lines m_openedInfo;      // the lines as they were when the window was last shown
    Lines m_rememberedInfo;  // the window's own clipboard
};
