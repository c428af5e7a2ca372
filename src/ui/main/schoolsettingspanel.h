#pragma once

#include <QGroupBox>
#include <array>

#include "project/schoolsettings.h"

class QLineEdit;
class QRadioButton;

// "Главные установки": the school's eleven texts (graduation year, the six lines of the school's
// name, issue date, director) and the three modes (grade words, Z marks, typeface). The two print
// offsets, though stored with the settings, belong to the graduates panel.
//
// When the menu shows the panel it takes a snapshot; "Отмена" puts the snapshot back, "Готово"
// keeps the values. The baseline is what the panel held when shown or last saved: leaving it with
// other values counts as a change of the project.
class SchoolSettingsPanel : public QGroupBox {
    Q_OBJECT
  public:
    explicit SchoolSettingsPanel(QWidget* parent = nullptr);

    // The panel's fourteen values into `settings` (the offsets are left as they are), and back.
    void writeTo(SchoolSettings& settings) const;
    void readFrom(const SchoolSettings& settings);

    void takeSnapshot();  // the panel is shown: snapshot and baseline
    void noteSaved();     // a save wrote the values: new baseline
    bool changedSinceBaseline() const;
    void focusFirstField();

  signals:
    void accepted();   // "Готово"
    void cancelled();  // "Отмена", after the snapshot was put back
    // The typeface choice changed, by a click, by reading a settings file or by "Отмена":
    // "Times New Roman" or "Bookman Old Style".
    void printFontChanged(const QString& typeface);

  private:
    SchoolSettings values() const;  // the fourteen values, the offsets at their defaults

    // Edit11 (the year), Edit1 to Edit6, Edit7 to Edit10: the eleven texts in settings file order.
    std::array<QLineEdit*, 11> m_textEdits{};
    // RadioButton1 to RadioButton10 at their numbers (the choice tables name them so).
    std::array<QRadioButton*, 11> m_choiceButtons{};
    SchoolSettings m_snapshot;
    SchoolSettings m_baseline;
};
