/*
 * Implements the Dialogs seam with real Qt widgets, plus the program-wide helpers around it.
 * AppDialogs returns the implementation installed by SetAppDialogs, or else one WidgetDialogs kept
 * for the whole run. The Yes/No/OK boxes are built by ask(), and choose() builds its own box; both
 * show plain text with invisible break points after path separators. A save path comes from
 * saveFile and then CompletedSavePath, which asks before replacing a file whose name gained the
 * extension. The printer dialog always ends in PrintEachSheetOnce. The start folder of the file
 * dialogs is one process-wide string that SetDialogFolder replaces.
 */
#include "ui/common/dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageRanges>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "base/paths.h"
#include "ui/common/findingsdialog.h"
#include "ui/common/standarddialogs.h"

namespace {

// The implementation set by SetAppDialogs, not owned by this file; null means the built-in
// WidgetDialogs is used.
Dialogs* g_installed = nullptr;

// The text as a message box shows it: a line is broken at a blank or, inside a long path, after
// a folder separator (an invisible break opportunity follows each one), rather than in the
// middle of a word.
QString wrappableText(const QString& text) {
    QString shown;
    // One spare character per eight is room for the usual separators; a path with more of them
    // just makes the string grow.
    shown.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        shown += c;
        // Both separator kinds count, so "D:\Школа\11а.blv" gets a zero width space after each
        // backslash and can wrap there.
        if (c == u'/' || c == u'\\')
            shown += QChar(0x200B);  // zero width space
    }
    return shown;
}

QMessageBox::StandardButton ask(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                const QString& text, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton escape) {
    QMessageBox box(icon, title, wrappableText(text), buttons, parent);
    // Plain text keeps a name holding "<" or "&" from being read as markup, which the box's
    // default automatic format would do.
    box.setTextFormat(Qt::PlainText);
    // The escape button is what Esc and closing the box return, so a dismissed box reads as that
    // answer.
    box.setEscapeButton(escape);
    KeepTitleWhole(box);
    // A question about losing or replacing something is answered "No" by Enter too.
    if (escape == QMessageBox::No)
        box.setDefaultButton(QMessageBox::No);
    // exec() returns the StandardButton that was pressed, or the escape button when the box was
    // closed.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString caption() {
    // The application's display name titles the plain message box and the update notice.
    return QApplication::applicationDisplayName();
}

}  // namespace

Dialogs& AppDialogs() {
    // Built on the first call and kept for the whole run. g_installed is checked on every call, so
    // a test can install or remove its own dialogs at any time.
    static WidgetDialogs widgets;
    return g_installed ? *g_installed : widgets;
}

void SetAppDialogs(Dialogs* dialogs) {
    g_installed = dialogs;
}

QString CompletedSavePath(QWidget* parent, const QString& chosen, const QString& extension) {
    // When the extension had to be added, the save dialog asked only about the name as typed. For
    // example "C:/x/class" with ".blv" becomes "C:/x/class.blv"; if that file exists, answering No
    // returns an empty path and nothing is written.
    const QString path = WithExtension(chosen, extension);
    if (path != chosen && QFile::exists(path) &&
        !AppDialogs().confirmYesNo(
            parent,
            QStringLiteral("Файл \"%1\" уже существует. Заменить его?").arg(FileNameOf(path))))
        return QString();
    return path;
}

QString SaveDialogTitle() {
    return QStringLiteral("Выберите файл для сохранения базы данных аттестатов");
}

QString AskSavePath(QWidget* parent, const QString& title, const QString& filter,
                    const QString& extension) {
    const QString chosen = AppDialogs().saveFile(parent, title, filter);
    // A dismissed dialog ends here, with no completion and no question.
    if (chosen.isEmpty())
        return QString();
    return CompletedSavePath(parent, chosen, extension);
}

Dialogs::Answer WidgetDialogs::warningYesNoCancel(QWidget* parent, const QString& text) {
    switch (ask(parent, QMessageBox::Warning, QStringLiteral("Внимание"), text,
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel)) {
        // Cancel is also the escape button, so Esc, closing the box and any unexpected result all
        // fall to the default branch and become Cancel.
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Cancel;
    }
}

int WidgetDialogs::choose(QWidget* parent, const Question& question) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Внимание"), wrappableText(question.text),
                    QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QVector<QPushButton*> buttons;
    // Button i of the box is buttons[i], so its index is the answer. Only the escape button takes
    // RejectRole; each of the others takes AcceptRole.
    for (int i = 0; i < question.buttons.size(); ++i)
        buttons << box.addButton(question.buttons.at(i), i == question.escapeButton
                                                             ? QMessageBox::RejectRole
                                                             : QMessageBox::AcceptRole);
    // QVector::value gives nullptr for an index out of range, which leaves the box with no default
    // or escape button instead of failing.
    box.setDefaultButton(buttons.value(question.defaultButton));
    box.setEscapeButton(buttons.value(question.escapeButton));
    KeepTitleWhole(box);
    box.exec();
    const int chosen = int(buttons.indexOf(qobject_cast<QPushButton*>(box.clickedButton())));
    // A box closed with no button clicked gives -1 from indexOf, which counts as the escape
    // button.
    return chosen < 0 ? question.escapeButton : chosen;
}

bool WidgetDialogs::confirmYesNo(QWidget* parent, const QString& text) {
    // Passing No as the escape button also makes ask() set No as the default, so both Enter and
    // Esc answer No.
    return ask(parent, QMessageBox::Question, QStringLiteral("Подтверждение"), text,
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

bool WidgetDialogs::confirmOkCancel(QWidget* parent, const QString& text) {
    return ask(parent, QMessageBox::Question, QStringLiteral("Подтверждение"), text,
               QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) == QMessageBox::Ok;
}

void WidgetDialogs::information(QWidget* parent, const QString& text) {
    ask(parent, QMessageBox::Information, QStringLiteral("Информация"), text, QMessageBox::Ok,
        QMessageBox::Ok);
}

void WidgetDialogs::message(QWidget* parent, const QString& text) {
    ask(parent, QMessageBox::NoIcon, caption(), text, QMessageBox::Ok, QMessageBox::Ok);
}

void WidgetDialogs::error(QWidget* parent, const QString& text) {
    ask(parent, QMessageBox::Critical, QStringLiteral("Ошибка"), text, QMessageBox::Ok,
        QMessageBox::Ok);
}

QString WidgetDialogs::openFile(QWidget* parent, const QString& filter) {
    return RunFileDialog(parent, QFileDialog::AcceptOpen, QString(), filter);
}

QString WidgetDialogs::saveFile(QWidget* parent, const QString& title, const QString& filter) {
    // The file dialog asks before overwriting an existing file by default.
    return RunFileDialog(parent, QFileDialog::AcceptSave, title, filter);
}

bool WidgetDialogs::choosePrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    // Printing to a PDF file is offered next to the real printers.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    // Only the printer is the clerk's choice: the page range, the collation and the copies are
    // switched off where the dialog lets them be.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // The copies box is found by its object name inside the dialog; when no such child exists,
    // nothing is disabled.
    if (auto* copies = dialog.findChild<QSpinBox*>(QStringLiteral("copies")))
        copies->setEnabled(false);
    // Printed to a file, the file goes first to the class's folder or the one last chosen in this
    // run, under the name the dialog offers.
    auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    // The file name is filled in only when the printer has no output file yet and a folder is
    // known. For example an offered "/tmp/doc.pdf" with DialogFolder "D:/Школа" becomes
    // "D:/Школа/doc.pdf", and an empty offer becomes "D:/Школа/print.pdf".
    if (fileName && printer.outputFileName().isEmpty() && !DialogFolder().isEmpty()) {
        const QString offered = QFileInfo(fileName->text()).fileName();
        fileName->setText(QDir(DialogFolder())
                              .filePath(offered.isEmpty() ? QStringLiteral("print.pdf") : offered));
    }
    const bool chosen = dialog.exec() == QDialog::Accepted;
    // Only a PDF file chosen in an accepted dialog changes the folder for later dialogs.
    if (chosen && printer.outputFormat() == QPrinter::PdfFormat &&
        !printer.outputFileName().isEmpty())
        SetDialogFolder(QFileInfo(printer.outputFileName()).absolutePath());
    // The reset runs even when the dialog was cancelled, so the printer object never keeps copies
    // or a range.
    PrintEachSheetOnce(printer);
    return chosen;
}

void PrintEachSheetOnce(QPrinter& printer) {
    printer.setCopyCount(1);
    printer.setCollateCopies(false);
    printer.setPrintRange(QPrinter::AllPages);
    // From and to both 0 means no page range.
    printer.setFromTo(0, 0);
    printer.setPageRanges(QPageRanges());
    // The dialog of a CUPS printer hands a page range, odd or even pages and pages per sheet to
    // the print server as job options; those are dropped too.
    QPrintEngine* engine = printer.printEngine();
    // The engine property under which the job options are read as a flat list of name, value
    // pairs.
    const auto cupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
    const QVariant options = engine ? engine->property(cupsOptions) : QVariant();
    // Without an engine, or when the engine holds no such property, there are no job options to
    // clean.
    if (!options.isValid())
        return;
    static const QStringList dropped{
        QStringLiteral("page-ranges"),      QStringLiteral("page-set"), QStringLiteral("number-up"),
        QStringLiteral("number-up-layout"), QStringLiteral("copies"),   QStringLiteral("collate")};
    const QStringList pairs = options.toStringList();
    QStringList kept;
    // Names and values alternate, and an unpaired trailing name is dropped. For example
    // ["page-ranges","1-3","media","A4"] keeps ["media","A4"].
    for (int i = 0; i + 1 < pairs.size(); i += 2)
        if (!dropped.contains(pairs.at(i)))
            kept << pairs.at(i) << pairs.at(i + 1);
    // The list is written back only when an option was removed.
    if (kept != pairs)
        engine->setProperty(cupsOptions, kept);
}

Dialogs::FindingsAnswer WidgetDialogs::reviewFindings(QWidget* parent,
                                                      const QVector<CheckFinding>& findings,
                                                      bool askToPrint) {
    FindingsDialog dialog(findings, askToPrint, parent);
    FindingsAnswer answer;
    // Only the accept button means print. Without askToPrint no such button exists, and a finding
    // chosen in askToPrint mode closes the dialog through reject, so print stays false in both
    // cases.
    answer.print = dialog.exec() == QDialog::Accepted && askToPrint;
    (dialog.showOnBlank() ? answer.show : answer.open) = dialog.chosen();
    return answer;
}

void WidgetDialogs::updateNotice(QWidget* parent, const QString& text, const QString& serverText) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("UpdateNoticeDialog"));
    dialog.setWindowTitle(caption());
    auto* layout = new QVBoxLayout(&dialog);
    auto* own = new QLabel(wrappableText(text), &dialog);
    own->setTextFormat(Qt::PlainText);
    own->setWordWrap(true);
    layout->addWidget(own);
    // The heading and the text area appear only when the server sent text.
    if (!serverText.isEmpty()) {
        auto* head = new QLabel(QStringLiteral("Сообщение сервера обновлений (программа не "
                                               "проверяла его):"),
                                &dialog);
        head->setTextFormat(Qt::PlainText);
        layout->addWidget(head);
        auto* server = new QPlainTextEdit(serverText, &dialog);
        server->setObjectName(QStringLiteral("ServerText"));
        server->setReadOnly(true);
        server->setTabChangesFocus(true);
        // A few lines high; a longer text scrolls inside it, the box keeps its size.
        server->setMaximumHeight(server->fontMetrics().lineSpacing() * 8);
        head->setBuddy(server);
        layout->addWidget(server);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    // With word wrap on, a long notice wraps within 640 pixels instead of widening the dialog.
    dialog.setMaximumWidth(640);
    dialog.exec();
}

namespace {
// A function-local static, so the folder exists before its first use from any other file's
// start-up code.
QString& dialogFolder() {
    static QString folder;
    return folder;
}
}  // namespace

void SetDialogFolder(const QString& folder) {
    dialogFolder() = folder;
}

const QString& DialogFolder() {
    return dialogFolder();
}
