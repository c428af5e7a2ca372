#include <QAbstractButton>
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <csignal>
#include <cstdio>
#include <memory>

#include "support/testfiles.h"
#include "ui/common/dialogs.h"
#include "ui/common/qtsession.h"
#include "ui/common/standarddialogs.h"
#include "ui/common/windowstyle.h"

// Qt's own parts of the desktop run: its dialogs speak Russian under an English system, and its
// file dialog leaves nothing in the clerk's home folder.

namespace {

// Run as a child process: open a file through Qt's open dialog under the HOME the parent chose.
const char kOpenDialogRun[] = "--open-dialog-run";

bool qtRussianInstalled() {
    return QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                         QStringLiteral("/qtbase_ru.qm"));
}

// The captions a clerk reads in a dialog: its title, the labels that name a field (those ending
// in a colon; the others show a printer's or a file's own details), buttons and group titles.
QStringList captions(const QWidget& dialog) {
    QStringList texts{dialog.windowTitle()};
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text().endsWith(u':'))
            texts << label->text();
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        texts << button->text();
    for (const QGroupBox* group : dialog.findChildren<QGroupBox*>())
        texts << group->title();
    return texts;
}

// Run as a child process: keep Qt's settings privately and wait, until a signal ends the run.
const char kSignalRun[] = "--signal-run";

// Every file and folder under `root`, relative to it.
QStringList everythingUnder(const QString& root) {
    QStringList found;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(root).relativeFilePath(it.next());
    found.sort();
    return found;
}

// The child's side: `mode` is "private" for the desktop run's settings or "default" for Qt's own.
// The dialog is answered by choosing `file`.
int runOpenDialog(int argc, char** argv) {
    QApplication app(argc, argv);
    const auto failed = [](const char* what) {
        std::fprintf(stderr, "%s\n", what);
        return 1;
    };
    const bool keepNothing = qstrcmp(argv[2], "private") == 0;
    const QString file = QString::fromLocal8Bit(argv[3]);
    if (keepNothing && !KeepQtSettingsForThisRunOnly(app))
        return failed("no private folder for Qt's settings");
    // The dialog is answered as a clerk answers it: the path typed into its file name field, then
    // Open. QFileDialog::selectFile() is no way to do that: it leaves the field alone once the
    // field has the keyboard focus (so as not to overwrite what is being typed), and whether the
    // window is activated before the first answer comes is a race that a fast build often loses.
    // Open checks the typed file on disk, so the answer does not wait for the dialog's own list.
    int waited = 0;
    bool answered = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (++waited > 200)
                QApplication::exit();
            return;
        }
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (answered || !name) {
            // Still open after its answer: fail with what the dialog holds, not by hanging.
            std::fprintf(stderr, "the open dialog did not take the file; its name field: %s\n",
                         name ? qPrintable(name->text()) : "(none)");
            dialog->reject();
            return;
        }
        name->setText(file);
        answered = true;
        static_cast<QDialog*>(dialog)->accept();
    });
    answer.start(50);
    if (QFileDialog::getOpenFileName(nullptr, QString(), QString(),
                                     QStringLiteral("Базы данных аттестатов (*.blv)")) != file)
        return failed("the open dialog did not give the chosen file");
    // The dialog did remember its folder: in the private folder, not in the home folder.
    const QString remembered =
        QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
    if (keepNothing && (!QFile::exists(remembered) || !remembered.startsWith(QDir::tempPath())))
        return failed("the open dialog's settings are not in the private folder");
    return 0;
}

// The child's side of a run ended by a signal: says "ready" once its private folder exists.
int runUntilSignal(int argc, char** argv) {
    QApplication app(argc, argv);
    if (!KeepQtSettingsForThisRunOnly(app))
        return 1;
    QuitOnTerminationSignals(app);
    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}

// The environment of a child run: HOME, the temporary folder and the runtime folder are the
// test's own.
QProcessEnvironment childEnvironment(const QTemporaryDir& home, const QTemporaryDir& temp,
                                     const QTemporaryDir& runtime) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    env.insert(QStringLiteral("TMPDIR"), temp.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

}  // namespace

class TestQtSession : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void standardButtonsAreRussian_data();
    void standardButtonsAreRussian();
    void dialogCaptionsAreRussian_data();
    void dialogCaptionsAreRussian();
    void fileSizesInRussian_data();
    void fileSizesInRussian();
    void fileDialogColumnsShowTheirTexts();
    void dialogsStartInTheFolderLastUsed();
    void messageBoxTitleIsWhole();
    void focusFrameIsSeen_data();
    void focusFrameIsSeen();
    void openDialogLeavesNothingBehind_data();
    void openDialogLeavesNothingBehind();
    void signalLeavesNothingBehind_data();
    void signalLeavesNothingBehind();

  private:
    bool m_translated = false;
};

void TestQtSession::initTestCase() {
    // The process runs under an English locale (see main), as a school computer may.
    QCOMPARE(QLocale::system().language(), QLocale::C);
    if (qtRussianInstalled()) {
        QVERIFY(LoadQtRussianTranslation(*qApp));
        m_translated = true;
    }
}

void TestQtSession::standardButtonsAreRussian_data() {
    QTest::addColumn<QMessageBox::StandardButton>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("yes") << QMessageBox::Yes << "Да";
    QTest::newRow("no") << QMessageBox::No << "Нет";
    QTest::newRow("cancel") << QMessageBox::Cancel << "Отмена";
    QTest::newRow("ok") << QMessageBox::Ok << "ОК";
}

void TestQtSession::standardButtonsAreRussian() {
    if (!m_translated)
        QSKIP("Qt's Russian translation (qt6-translations-l10n) is not installed");
    QFETCH(QMessageBox::StandardButton, button);
    QMessageBox question(
        QMessageBox::Question, QStringLiteral("Внимание"), QStringLiteral("Сохранить изменения?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Ok);
    QTEST(question.button(button)->text().remove(u'&'), "text");
}

void TestQtSession::dialogCaptionsAreRussian_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("title");
    QTest::newRow("print") << "print"
                           << "Печать";
    QTest::newRow("open") << "open"
                          << "Открыть";
}

void TestQtSession::dialogCaptionsAreRussian() {
    if (!m_translated)
        QSKIP("Qt's Russian translation (qt6-translations-l10n) is not installed");
    QFETCH(QString, dialog);
    QPrinter printer;
    std::unique_ptr<QDialog> shown;
    if (dialog == QLatin1String("print")) {
        shown = std::make_unique<QPrintDialog>(&printer);
    } else {
        auto open = std::make_unique<QFileDialog>();
        open->setOption(QFileDialog::DontUseNativeDialog);
        open->setFileMode(QFileDialog::ExistingFile);
        shown = std::move(open);
    }
    QTEST(shown->windowTitle(), "title");
    const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    for (const QString& caption : captions(*shown))
        QVERIFY2(!caption.contains(latin), qPrintable(caption));
}

void TestQtSession::fileSizesInRussian_data() {
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << qint64(0) << "0 байт";
    QTest::newRow("one") << qint64(1) << "1 байт";
    QTest::newRow("few") << qint64(3) << "3 байта";
    QTest::newRow("many") << qint64(30) << "30 байт";
    QTest::newRow("21") << qint64(21) << "21 байт";
    QTest::newRow("1023") << qint64(1023) << "1023 байта";
    QTest::newRow("a kilobyte") << qint64(1024) << "1,0 КБ";
    QTest::newRow("one decimal below ten") << qint64(2970) << "2,9 КБ";
    QTest::newRow("none from ten") << qint64(300000) << "293 КБ";
    QTest::newRow("megabytes") << qint64(2500000) << "2,4 МБ";
    QTest::newRow("gigabytes") << qint64(3) * 1024 * 1024 * 1024 << "3,0 ГБ";
}

void TestQtSession::fileSizesInRussian() {
    QFETCH(qint64, bytes);
    QTEST(RussianFileSize(bytes), "text");
}

// The open dialog names a folder "Папка", gives its sizes in Russian and is wide enough for a
// file's type and a whole date.
void TestQtSession::fileDialogColumnsShowTheirTexts() {
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Ученики")));
    writeFile(folder.filePath(QStringLiteral("9а.blv")), "2010\r\n");
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    QString typeOfFolder;
    QString typeOfText;
    int typeWidth = 0;
    int dateWidth = 0;
    bool sizesInRussian = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* view = dialog ? dialog->findChild<QTreeView*>(QStringLiteral("treeView")) : nullptr;
        auto* files = view ? qobject_cast<QFileSystemModel*>(view->model()) : nullptr;
        if (!files)
            return;
        const QModelIndex pupils = files->index(folder.filePath(QStringLiteral("Ученики")), 2);
        if (!pupils.isValid())
            return;
        typeOfText = files->index(folder.filePath(QStringLiteral("9а.blv")), 2).data().toString();
        if (typeOfText.isEmpty())
            return;
        typeOfFolder = pupils.data().toString();
        typeWidth = view->header()->sectionSize(2);
        dateWidth = view->header()->sectionSize(3);
        sizesInRussian = view->itemDelegateForColumn(1) != nullptr;
        dialog->reject();
    });
    answer.start(20);
    WidgetDialogs().openFile(nullptr, QStringLiteral("Базы данных аттестатов (*.blv)"));
    QDir::setCurrent(previous);

    if (m_translated) {
        QCOMPARE(typeOfFolder, QStringLiteral("Папка"));
        // A file's type in the words of the system's list of file types, in Russian too.
        QCOMPARE(typeOfText, QStringLiteral("Текстовый документ"));
    }
    QVERIFY(sizesInRussian);
    const QFontMetrics metrics(QApplication::font());
    QVERIFY(typeWidth > metrics.horizontalAdvance(QStringLiteral("Текстовый документ")));
    QVERIFY(dateWidth > metrics.horizontalAdvance(QLocale::system().toString(
                            QDateTime(QDate(2028, 12, 28), QTime(20, 58)), QLocale::ShortFormat)));
}

// The first open dialog starts in the home folder, not where the program was started from; a
// file chosen in one sets the folder the next dialog starts in, and where the printer dialog
// offers to print to a file.
void TestQtSession::dialogsStartInTheFolderLastUsed() {
    QTemporaryDir started;
    QTemporaryDir chosenFolder;
    const QString chosen = chosenFolder.filePath(QStringLiteral("9а.blv"));
    writeFile(chosen, "2010\r\n");
    const QString previous = QDir::currentPath();
    QDir::setCurrent(started.path());
    SetDialogFolder(QString());
    QStringList startedIn;
    QString printFile;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            startedIn << QDir(dialog->directory()).absolutePath();
            auto* typed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!typed)
                return;
            typed->setText(chosen);
            static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
        } else if (auto* print = qobject_cast<QPrintDialog*>(modal)) {
            if (auto* field = print->findChild<QLineEdit*>(QStringLiteral("filename")))
                printFile = field->text();
            print->reject();
        }
    });
    answer.start(20);
    const QString filter = QStringLiteral("Базы данных аттестатов (*.blv)");
    QCOMPARE(WidgetDialogs().openFile(nullptr, filter), chosen);
    QCOMPARE(WidgetDialogs().openFile(nullptr, filter), chosen);
    QPrinter printer;
    WidgetDialogs().choosePrinter(nullptr, printer);
    answer.stop();
    QDir::setCurrent(previous);
    SetDialogFolder(QString());

    QCOMPARE(startedIn, QStringList({QDir::home().absolutePath(), chosenFolder.path()}));
    QCOMPARE(QFileInfo(printFile).absolutePath(), chosenFolder.path());
}

// A plain box is captioned with the program's long title; the box is as wide as the title bar
// needs to show it whole.
void TestQtSession::messageBoxTitleIsWhole() {
    const QString title = QStringLiteral("Бланковед - Заполнение школьных аттестатов");
    QCoreApplication::setApplicationName(title);
    int width = 0;
    int wanted = 0;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            QCOMPARE(box->windowTitle(), title);
            width = box->width();
            wanted = TitleWidth(title, box->font());
            box->accept();
        }
    });
    answer.start(20);
    WidgetDialogs().message(nullptr, QStringLiteral("Макеты загружены."));
    QVERIFY2(
        width >= wanted && wanted > QFontMetrics(QApplication::font()).horizontalAdvance(title),
        qPrintable(QStringLiteral("%1 < %2").arg(width).arg(wanted)));
}

void TestQtSession::focusFrameIsSeen_data() {
    QTest::addColumn<bool>("selected");
    QTest::newRow("on the window") << false;
    QTest::newRow("on a selected row") << true;
}

// In the program's style the focus frame stands out from what it is drawn on: much of its
// outline is a colour far from the background's.
void TestQtSession::focusFrameIsSeen() {
    QFETCH(bool, selected);
    const QPalette palette = QApplication::palette();
    const QColor background = palette.color(selected ? QPalette::Highlight : QPalette::Window);
    QImage image(80, 24, QImage::Format_RGB32);
    image.fill(background);
    QStyleOptionFocusRect option;
    option.rect = image.rect();
    option.palette = palette;
    option.state = QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    if (selected)
        option.state |= QStyle::State_Selected;
    option.backgroundColor = background;
    InstallHintTiming();  // the program's style
    {
        QPainter painter(&image);
        QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter);
    }
    int seen = 0;
    const int perimeter = 2 * (image.width() + image.height()) - 4;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            seen += qAbs(c.lightness() - background.lightness()) > 90;
        }
    QVERIFY2(seen >= perimeter / 3,
             qPrintable(QStringLiteral("%1 of %2").arg(seen).arg(perimeter)));
}

void TestQtSession::openDialogLeavesNothingBehind_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("leftInHome");
    // Qt's own settings, as a check that the run below does write them.
    QTest::newRow("Qt's settings") << "default" << QStringList{".config", ".config/QtProject.conf"};
    QTest::newRow("the desktop run") << "private" << QStringList{};
}

void TestQtSession::openDialogLeavesNothingBehind() {
    QFETCH(QString, mode);
    QTemporaryDir home, temp, runtime, folder;
    QVERIFY(home.isValid() && temp.isValid() && runtime.isValid() && folder.isValid());
    const QString file = folder.filePath(QStringLiteral("9а.blv"));
    QFile blv(file);
    QVERIFY(blv.open(QIODevice::WriteOnly));
    blv.close();

    QProcess run;
    run.setProcessEnvironment(childEnvironment(home, temp, runtime));
    run.start(QCoreApplication::applicationFilePath(),
              {QString::fromLatin1(kOpenDialogRun), mode, file});
    QVERIFY(run.waitForFinished(60000));
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0,
             qPrintable(QStringLiteral("exit %1: %2")
                            .arg(run.exitCode())
                            .arg(QString::fromLocal8Bit(run.readAllStandardError()))));

    QTEST(everythingUnder(home.path()), "leftInHome");
    // The private folder went with the program.
    QCOMPARE(everythingUnder(temp.path()), QStringList());
}

void TestQtSession::signalLeavesNothingBehind_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
    QTest::newRow("SIGINT") << int(SIGINT);
}

// A session that ends, a shutdown or `kill` does not leave the private folder in /tmp.
void TestQtSession::signalLeavesNothingBehind() {
    QFETCH(int, signal);
    QTemporaryDir home, temp, runtime;
    QVERIFY(home.isValid() && temp.isValid() && runtime.isValid());
    QProcess run;
    run.setProcessEnvironment(childEnvironment(home, temp, runtime));
    run.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kSignalRun)});
    QVERIFY(run.waitForReadyRead(60000));
    QCOMPARE(run.readLine().trimmed(), QByteArray("ready"));
    QCOMPARE(everythingUnder(temp.path()).size(), 1);

    QCOMPARE(::kill(static_cast<pid_t>(run.processId()), signal), 0);
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 128 + signal);
    QCOMPARE(everythingUnder(temp.path()), QStringList());
}

int main(int argc, char** argv) {
    if (argc == 4 && qstrcmp(argv[1], kOpenDialogRun) == 0)
        return runOpenDialog(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], kSignalRun) == 0)
        return runUntilSignal(argc, argv);
    // An English system: the Russian texts must come from the program, not from the locale.
    qputenv("LC_ALL", "C.UTF-8");
    QApplication app(argc, argv);
    TestQtSession test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_qtsession.moc"
