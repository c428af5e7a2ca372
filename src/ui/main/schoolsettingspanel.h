#pragma once

#include <QGroupBox>
#include <array>

#include "project/classdocument.h"

class QLineEdit;
class QRadioButton;

// "Главные установки": the school's eleven texts (graduation year, the six lines of the school's
// name, issue date, director) and the three modes (grade words, Z marks, typeface) of the open
// class. The two print offsets, though stored with the settings, belong to the graduates panel.
//
// The panel shows the class's settings and sends every change to the class as it is typed.
// When the menu shows the panel it notes the class's step; "Отмена" takes back every change made
// since (they can be done again with "Повторить"), "Готово" keeps them.
class SchoolSettingsPanel : public QGroupBox {
    Q_OBJECT
  public:
    explicit SchoolSettingsPanel(ClassDocument& document, QWidget* parent = nullptr);

    // The panel's fourteen values into `settings` (the offsets are left as they are), and back.
    void writeTo(SchoolSettings& settings) const;
    void readFrom(const SchoolSettings& settings);

    void takeSnapshot();  // the panel is shown
    void focusFirstField();

  signals:
    void accepted();   // "Готово"
    void cancelled();  // "Отмена", after the snapshot was put back
    // The class's typeface changed, by a click, by opening a class, by "Отмена" or an undo:
    // "Times New Roman" or "Bookman Old Style".
    void printFontChanged(const QString& typeface);

  private:
    void sendToDocument(int mergeKey);
    void refresh();  // the class's settings into the controls

    ClassDocument& m_document;
    // Edit11 (the year), Edit1 to Edit6, Edit7 to Edit10: the eleven texts in settings file order.
    std::array<QLineEdit*, 11> m_textEdits{};
    // RadioButton1 to RadioButton10 at their numbers (the choice tables name them so).
    std::array<QRadioButton*, 11> m_choiceButtons{};
    int m_snapshot = 0;  // the class's step when the panel was shown
    bool m_refreshing = false;  // the controls are being set from the class
    PrintFont m_shownFont = PrintFont::TimesNewRoman;
};
