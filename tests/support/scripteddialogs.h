#pragma once

#include <QPrinter>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "ui/common/dialogs.h"

// A Dialogs double for tests: answers from a queue, in order, and records every call as
// "kind: text". An unexpected question (queue empty) is recorded and answered with the most
// cautious answer (Cancel / No / dismissed), so a test that forgot an answer fails on its checks
// rather than hanging.
class ScriptedDialogs : public Dialogs {
  public:
    ScriptedDialogs() { SetAppDialogs(this); }
    ~ScriptedDialogs() override { SetAppDialogs(nullptr); }

    // Queue answers: an Answer, a bool (confirmations, printer dialog) or a QString (file dialogs;
    // an empty string dismisses).
    ScriptedDialogs& answer(Answer a) {
        m_answers.enqueue(QVariant::fromValue(int(a)));
        return *this;
    }
    ScriptedDialogs& answer(bool yes) {
        m_answers.enqueue(QVariant(yes));
        return *this;
    }
    ScriptedDialogs& answer(const QString& path) {
        m_answers.enqueue(QVariant(path));
        return *this;
    }
    ScriptedDialogs& answer(const char* path) { return answer(QString::fromUtf8(path)); }

    QStringList calls;   // "warning: ...", "confirmYesNo: ...", "save: title|filter", ...
    int unanswered = 0;  // questions asked with an empty queue
    // What the printer dialog leaves in the printer when accepted (for PDF output in tests).
    QString printerOutputFile;
    // The print queue the printer dialog chooses when accepted (empty: the printer as it is).
    QString printerName;
    // What the clerk asks for in the printer dialog besides the printer: copies and a page
    // range (0: none), which the program must not apply.
    int printerCopies = 1;
    int printerFromPage = 0;
    int printerToPage = 0;
    // The output file the printer held as each printer dialog opened.
    QStringList printerOffered;

    Answer warningYesNoCancel(QWidget*, const QString& text) override {
        calls << QStringLiteral("warning: ") + text;
        return Answer(take(QVariant(int(Answer::Cancel))).toInt());
    }
    // Recorded as "question: <text>|<captions, "/" between them>" and kept whole in `questions`;
    // answered by a queued QString naming the caption (without "&"). An answer that names no
    // button, or none queued, chooses the escape button.
    QVector<Question> questions;
    int choose(QWidget*, const Question& question) override {
        QStringList captions;
        for (const QString& caption : question.buttons)
            captions << QString(caption).remove(u'&');
        calls << QStringLiteral("question: ") + question.text + u'|' + captions.join(u'/');
        questions << question;
        const QVariant given = take(QVariant());
        const int chosen = given.isValid() ? int(captions.indexOf(given.toString())) : -1;
        if (given.isValid() && chosen < 0)
            ++unanswered;  // an answer that fits no button counts as none
        return chosen < 0 ? question.escapeButton : chosen;
    }
    bool confirmYesNo(QWidget*, const QString& text) override {
        calls << QStringLiteral("confirmYesNo: ") + text;
        return take(QVariant(false)).toBool();
    }
    bool confirmOkCancel(QWidget*, const QString& text) override {
        calls << QStringLiteral("confirmOkCancel: ") + text;
        return take(QVariant(false)).toBool();
    }
    void information(QWidget*, const QString& text) override {
        calls << QStringLiteral("information: ") + text;
    }
    void message(QWidget*, const QString& text) override {
        calls << QStringLiteral("message: ") + text;
    }
    void error(QWidget*, const QString& text) override {
        calls << QStringLiteral("error: ") + text;
    }
    QString openFile(QWidget*, const QString& filter) override {
        calls << QStringLiteral("open: ") + filter;
        return take(QVariant(QString())).toString();
    }
    QString saveFile(QWidget*, const QString& title, const QString& filter) override {
        calls << QStringLiteral("save: ") + title + u'|' + filter;
        return take(QVariant(QString())).toString();
    }
    bool choosePrinter(QWidget*, QPrinter& printer) override {
        calls << QStringLiteral("printer");
        printerOffered << printer.outputFileName();
        const bool ok = take(QVariant(false)).toBool();
        if (ok && !printerName.isEmpty()) {
            printer.setOutputFormat(QPrinter::NativeFormat);
            printer.setPrinterName(printerName);
        }
        if (ok && !printerOutputFile.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printerOutputFile);
        }
        if (ok) {
            printer.setCopyCount(printerCopies);
            printer.setCollateCopies(printerCopies > 1);
            if (printerFromPage > 0) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(printerFromPage, printerToPage);
            }
        }
        return ok;
    }

    // Answered (a bool) only when it asks whether to print; recorded as "findings: <list>" (the
    // report of one finding a line). With `openFinding` at or above 0 the clerk opens that
    // finding (by its place in the list given) instead of answering; with `showFinding` the clerk
    // asks to see that finding on the blank.
    int openFinding = -1;
    int showFinding = -1;
    QVector<CheckFinding> lastFindings;
    FindingsAnswer reviewFindings(QWidget*, const QVector<CheckFinding>& findings,
                                  bool askToPrint) override {
        calls << QStringLiteral("findings: ") + FindingsReport(findings);
        lastFindings = findings;
        FindingsAnswer answer;
        if (openFinding >= 0 && openFinding < findings.size())
            answer.open = findings.at(std::exchange(openFinding, -1));
        else if (showFinding >= 0 && showFinding < findings.size())
            answer.show = findings.at(std::exchange(showFinding, -1));
        else
            answer.print = askToPrint && take(QVariant(false)).toBool();
        return answer;
    }

    // Recorded as "updateNotice: <text>|<server text>".
    void updateNotice(QWidget*, const QString& text, const QString& serverText) override {
        calls << QStringLiteral("updateNotice: ") + text + u'|' + serverText;
    }

    // Calls of one kind ("warning", "error", ...), texts only.
    QStringList callsOf(const QString& kind) const {
        QStringList out;
        const QString prefix = kind + QStringLiteral(": ");
        for (const QString& c : calls)
            if (c.startsWith(prefix))
                out << c.mid(prefix.size());
            else if (c == kind)
                out << QString();
        return out;
    }

  private:
    QVariant take(const QVariant& fallback) {
        if (m_answers.isEmpty()) {
            ++unanswered;
            return fallback;
        }
        return m_answers.dequeue();
    }
    QQueue<QVariant> m_answers;
};
