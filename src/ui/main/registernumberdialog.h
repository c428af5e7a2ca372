#pragma once

#include <QDialog>
#include <QSet>
#include <QStringList>
#include <optional>

#include "print/registertable.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

// "Книга регистрации выданных аттестатов": the book for the whole school year before it is
// printed. The clerk gives the registration number of its first row (the next free number of the
// school's book), adds the other classes of the year (their .blv files) and orders them, enters
// each class's order on issuing the certificates, and ticks the graduates whose duplicates are
// to be entered. The lower table shows the book's order as it will be printed: class by class,
// alphabetical within each, numbered on from the first number.
class RegisterNumberDialog : public QDialog {
    Q_OBJECT
  public:
    // The book as the clerk sets it up: its classes and the project file of each (empty for a
    // class never saved), in the same order.
    struct Book {
        RegisterInputs inputs;
        QStringList projectPaths;
    };

    // `openClass` is the class open in the window, at `projectPath`; `duplicateRow` (its place in
    // the class's list) starts ticked as a duplicate, the book then holding only the duplicate.
    RegisterNumberDialog(QWidget* parent, const RegisterClass& openClass,
                         const QString& projectPath, std::optional<int> duplicateRow = {});
    // The book as it was set up before (its classes, their order and the first number);
    // `openPlace` is the open class's place in it (-1: not in the book), where `duplicateRow`
    // starts ticked.
    RegisterNumberDialog(QWidget* parent, const Book& start, int openPlace,
                         std::optional<int> duplicateRow = {});

    // Runs the window; the book, or nothing when cancelled.
    std::optional<Book> ask();

  private:
    void addClass();
    void removeClass();
    void moveClass(int by);
    void showClasses();
    void showOrder();
    void showBook();
    void orderEdited();
    RegisterInputs inputs() const;
    int currentClass() const;

    Book m_book;
    // For each class of the book: the places in its list of the graduates ticked as duplicates.
    QVector<QSet<int>> m_duplicates;
    bool m_filling = false;  // the tables are being filled: their signals change nothing

    QSpinBox* m_numberBox = nullptr;           // SpinEdit1
    QTableWidget* m_classTable = nullptr;      // Grid1
    QLineEdit* m_orderDateEdit = nullptr;      // Edit1
    QLineEdit* m_orderNumberEdit = nullptr;    // Edit2
    QPushButton* m_addButton = nullptr;        // Button3
    QPushButton* m_removeButton = nullptr;     // Button4
    QPushButton* m_upButton = nullptr;         // Button5
    QPushButton* m_downButton = nullptr;       // Button6
    QTableWidget* m_bookTable = nullptr;       // Grid2
    QCheckBox* m_duplicatesOnlyBox = nullptr;  // CheckBox1
    QLabel* m_summary = nullptr;               // Label6
};
