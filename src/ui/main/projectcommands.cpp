/*
 * Carries out the file-menu commands for one ClassDocument, using the shared AppState and the
 * window callbacks in Views. Open, new and import first protect the open class: askToSaveBefore
 * offers to save its changes. Saving will not write over files that were read short without a yes.
 * Files another program changed go through askAboutChangesOnDisk, which can overwrite, reload,
 * merge or keep. The flag m_changesAnnounced is set when an outside change is announced and kept,
 * and every open or save clears it. Only the disk read inside askAboutChangesOnDisk catches
 * AppError; anywhere else an AppError from a document or file call ends the command at that step.
 */
#include "ui/main/projectcommands.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <optional>

#include "base/apperror.h"
#include "base/paths.h"
#include "base/russianplural.h"
#include "base/textfile.h"
#include "print/printdata.h"
#include "project/classdocument.h"
#include "project/classfilesidentity.h"
#include "project/classmerge.h"
#include "services/csvexport.h"
#include "services/csvimport.h"
#include "ui/common/dialogs.h"
#include "ui/common/usersettings.h"
#include "ui/main/appstate.h"
#include "ui/main/csvimportdialog.h"

namespace {

const QString kProjectFilter = QStringLiteral("Базы данных аттестатов (*.blv)");
const QString kCsvFilter = QStringLiteral("Файлы CSV (*.csv)");

// What the reading could not take whole, one line per problem.
QString ReadProblemLines(const QVector<ReadProblem>& problems) {
    QStringList lines;
    for (const ReadProblem& problem : problems)
        lines << problem.message();
    return lines.join(u'\n');
}

}  // namespace

// Holds references to the document and the state, so both must outlive these commands; the Views
// callbacks are moved in and called on the window's behalf.
ProjectCommands::ProjectCommands(ClassDocument& document, AppState& state, QWidget* parent,
                                 Views views)
    : m_document(document), m_state(state), m_parent(parent), m_views(std::move(views)) {}

// An unsaved class has an empty path and changes nothing; otherwise the class file's folder
// becomes the folder the next file dialog starts in.
void ProjectCommands::noteClassFolder() {
    if (!m_document.path().isEmpty())
        SetDialogFolder(QFileInfo(m_document.path()).absolutePath());
}

bool ProjectCommands::askToSaveBefore(const QString& question) {
    if (!m_document.isModified())
        return true;
    // Yes returns whatever saveProject returns, so a Save As the clerk cancels also stops the
    // caller. Cancel, or any answer other than Yes or No, falls to the default and stops it as
    // well.
    switch (AppDialogs().warningYesNoCancel(m_parent, question)) {
        case Dialogs::Answer::Yes:
            return saveProject();
        case Dialogs::Answer::No:
            return true;
        default:
            return false;
    }
}

void ProjectCommands::newProject() {
    if (!askToSaveBefore(
            QStringLiteral("Сохранить текущую базу аттестатов перед созданием новой?")))
        return;
    m_document.clear();
    // Marks the class as new; opening a class or saving it under a name clears the mark again.
    m_state.newProject = true;
    m_views.tell(QStringLiteral("Создана новая база выпускников"));
}

void ProjectCommands::openProject() {
    openProjectAsking(QString());
}

void ProjectCommands::openProjectFile(const QString& path) {
    openProjectAsking(path);
}

void ProjectCommands::openProjectAsking(const QString& dropped) {
    QString path = m_state.startProjectPath;
    // The path named at start is used only once, and only when nothing was dropped. That route
    // skips the save question and the dialog, and it consumes the start request so the next Open
    // asks normally.
    if (!m_state.openProjectAtStart || !dropped.isEmpty()) {
        if (!askToSaveBefore(
                QStringLiteral("Сохранить текущую базу аттестатов перед открытием другой?")))
            return;
        path = dropped.isEmpty() ? AppDialogs().openFile(m_parent, kProjectFilter) : dropped;
        if (path.isEmpty())
            return;
    } else {
        // A project named at start that cannot be read is not open: "Сохранить" asks for a
        // name rather than writing over the files that failed.
        m_state.openProjectAtStart = false;
        m_state.startProjectPath.clear();
    }

    // All four files are read before anything of the open class changes: a file that cannot be
    // read leaves the open class, its title and its path as they were.
    QStringList convertedFiles;
    // Everything below runs only when open returns. If it throws, the recent list, the title, the
    // flags and the folder stay as they were. On the start route the start request is already
    // consumed, so a failed start file is not tried again.
    m_document.open(path, &convertedFiles);
    NoteRecentClass(path);
    // The files just read are the new baseline, so an outside change to them must be announced
    // afresh.
    m_changesAnnounced = false;
    m_state.newProject = false;
    noteClassFolder();
    // Sets the title, for example class file "11а" gives "11а - " followed by ProgramTitle().
    QCoreApplication::setApplicationName(m_document.fileName() + QStringLiteral(" - ") +
                                         ProgramTitle());
    m_views.showGraduates();
    m_views.tell(QStringLiteral("Открыта база «%1»: %2")
                     .arg(m_document.fileName(), GraduateCountText(m_document.graduateCount())));
    // The notices come after the status message, in this order: open elsewhere, converted files,
    // then files read short.
    if (const QStringList others = m_document.openElsewhere(); !others.isEmpty())
        AppDialogs().information(
            m_parent,
            QStringLiteral("Класс «%1» уже открыт в другой копии программы или в другом окне "
                           "(%2).\n\nЕсли менять его в обеих, при сохранении программа покажет, "
                           "что изменено в другой, и предложит объединить изменения. Надёжнее "
                           "закрыть класс в одной из них.")
                .arg(m_document.fileName(), others.join(QStringLiteral(", "))));
    if (!convertedFiles.isEmpty())
        AppDialogs().information(m_parent, ConvertedFilesNotice(convertedFiles));
    if (!m_document.readProblems().isEmpty()) {
        AppDialogs().information(
            m_parent, QStringLiteral("Часть файлов класса прочитана не целиком:\n%1\n\nПеред "
                                     "сохранением программа спросит, записывать ли класс поверх "
                                     "этих файлов.")
                          .arg(ReadProblemLines(m_document.readProblems())));
    }
}

void ProjectCommands::noticeChangesOnDisk() {
    const QVector<InputFile> changed = m_document.changedFiles();
    // Announces only once per baseline. The flag is set before the modal question, so a call that
    // arrives while the question is open returns at once.
    if (changed.isEmpty() || m_changesAnnounced)
        return;
    m_changesAnnounced = true;
    // Reload and Merged bring the window level with the disk, so the next outside change is told
    // again. Keep leaves the flag set, and the same changes are not raised again until an open or
    // save clears it.
    if (askAboutChangesOnDisk(changed, false) != DiskChoice::Keep)
        m_changesAnnounced = false;
}

ProjectCommands::DiskChoice ProjectCommands::askAboutChangesOnDisk(
    const QVector<InputFile>& changed, bool saving) {
    // What the other program wrote, read now, beside what this window has and started from.
    std::optional<ClassDocument::DiskClass> disk;
    QString difference;
    ClassMerge merge;
    try {
        // A three-way comparison: savedData is the common base, the window's data is one side and
        // the disk copy is the other. A disk copy read short still shows its difference but cannot
        // be merged, so Merged is never offered for it.
        disk = m_document.readFromDisk();
        const ProjectData mine = m_document.projectData();
        merge = MergeClasses(m_document.savedData(), mine, disk->data);
        if (!disk->problems.isEmpty()) {
            merge.merged = false;
            merge.conflict = QStringLiteral("файлы на диске прочитаны не целиком");
        }
        difference = ClassDifferenceText(m_document.savedData(), mine, disk->data, merge);
    } catch (const AppError& error) {
        // If reading or merging throws, there is no disk copy to offer. Only Overwrite (when
        // saving) and Keep remain, and the error text takes the place of the difference.
        disk.reset();
        difference = QStringLiteral("Прочитать класс с диска не удалось: %1").arg(error.message());
    }
    // The choices in the order shown; the last one keeps both the files and the window as they
    // are, and it is the one Enter and Esc choose.
    QVector<DiskChoice> choices;
    QStringList captions;
    QStringList meanings;
    // Fills the three lists in step, so a button index is also an index into choices. A meaning
    // quotes its caption with the mnemonic removed: "Сохранить &поверх" becomes "Сохранить
    // поверх".
    const auto offer = [&](DiskChoice choice, const QString& caption, const QString& meaning) {
        choices << choice;
        captions << caption;
        meanings << QStringLiteral("«%1» — %2").arg(QString(caption).remove(u'&'), meaning);
    };
    if (saving)
        offer(DiskChoice::Overwrite, QStringLiteral("Сохранить &поверх"),
              QStringLiteral("записать класс из этого окна, изменения другой программы "
                             "пропадут"));
    if (disk)
        offer(DiskChoice::Reload, QStringLiteral("Перечитать с &диска"),
              m_document.isModified()
                  ? QStringLiteral("взять класс с диска, изменения этого окна пропадут")
                  : QStringLiteral("взять класс с диска"));
    // Merged is offered only when the disk copy was read whole, the merge succeeded and the window
    // has changes of its own. Without those changes, Reload already gives the disk's class.
    if (disk && merge.merged && m_document.isModified())
        offer(DiskChoice::Merged, QStringLiteral("&Объединить"),
              saving ? QStringLiteral("сохранить и изменения другой программы, и изменения "
                                      "этого окна")
                     : QStringLiteral("добавить в окно изменения другой программы, сохранив "
                                      "изменения этого окна"));
    offer(DiskChoice::Keep, saving ? QStringLiteral("Отмена") : QStringLiteral("Не перечитывать"),
          saving ? QStringLiteral("ничего не записывать")
                 : QStringLiteral("оставить окно как есть (при сохранении программа спросит "
                                  "снова)"));
    Dialogs::Question question;
    question.text = ChangedClassFilesQuestion(changed) + QStringLiteral("\n\n") + difference +
                    QStringLiteral("\n\n") + meanings.join(u'\n');
    question.buttons = captions;
    // Keep is always added last. For example, while saving with a mergeable disk copy there are
    // four buttons and Keep is index 3. If the disk read failed outside a save, Keep is the only
    // button and is index 0.
    question.defaultButton = question.escapeButton = int(captions.size()) - 1;
    const DiskChoice choice =
        choices.value(AppDialogs().choose(m_parent, question), DiskChoice::Keep);
    switch (choice) {
        case DiskChoice::Reload:
            // Reads the class again from its own path and drops the window's changes; this can
            // throw like any other open.
            m_document.open(m_document.path());
            m_views.tell(QStringLiteral("Класс перечитан с диска"));
            break;
        case DiskChoice::Merged:
            // Dereferencing disk is sound here because Merged is only offered when the disk copy
            // was read.
            m_document.takeMerged(*disk, merge.result);
            m_views.tell(saving ? QStringLiteral("Класс объединён с изменениями другой программы")
                                : QStringLiteral("Класс объединён с изменениями другой "
                                                 "программы; сохраните его"));
            break;
        default:
            break;
    }
    return choice;
}

bool ProjectCommands::saveProject() {
    // A never-saved class goes to Save As, which skips the read-short and disk-change checks
    // below.
    if (m_document.path().isEmpty())
        return saveProjectAs();
    // A class read short is not written over its files unless the clerk says so.
    const QVector<ReadProblem>& problems = m_document.readProblems();
    if (!problems.isEmpty()) {
        if (!AppDialogs().confirmYesNo(
                m_parent,
                QStringLiteral("Файлы класса при открытии были прочитаны не целиком:\n%1\n\n"
                               "Сохранить класс поверх этих файлов? То, что программа не смогла "
                               "прочитать, будет потеряно.")
                    .arg(ReadProblemLines(problems))))
            return false;
    }
    // Files another program wrote since they were read here are not overwritten unasked.
    bool overChanges = false;
    const QVector<InputFile> changed = m_document.changedFiles();
    if (!changed.isEmpty()) {
        // Overwrite saves over the outside changes. Merged saves the window, which now holds the
        // merged class. Reload and Keep return false without writing.
        switch (askAboutChangesOnDisk(changed, true)) {
            case DiskChoice::Overwrite:
                overChanges = true;
                break;
            case DiskChoice::Merged:
                break;
            default:
                return false;
        }
    }
    // If save throws, the flag and the message below are not reached, and the caller gets the
    // exception instead of false.
    m_document.save(overChanges);
    m_changesAnnounced = false;
    m_views.tell(QStringLiteral("База сохранена: %1").arg(m_document.fileName()));
    return true;
}

bool ProjectCommands::saveProjectAs() {
    // An empty path means the clerk cancelled, and the command reports false.
    const QString path =
        AskSavePath(m_parent, SaveDialogTitle(), kProjectFilter, QStringLiteral(".blv"));
    if (path.isEmpty())
        return false;
    m_document.saveAs(path);
    NoteRecentClass(path);
    m_changesAnnounced = false;
    m_state.newProject = false;
    noteClassFolder();
    m_views.tell(QStringLiteral("База сохранена: %1").arg(m_document.fileName()));
    return true;
}

void ProjectCommands::exportCsv() {
    const ProjectData project = m_document.projectData();
    const QStringList subjects = m_document.subjectNames();
    // All lines are built before the file is chosen, so cancelling the dialog discards the work. A
    // graduate whose AssemblePrintData returns false is left out of the file.
    QStringList lines = CsvHeaderLines(project.settings);
    // One assembly per graduate, with the list's selection moving down the class as it goes.
    PrintData data;
    for (int row = 0; row < project.graduates.size(); ++row) {
        m_views.walkTo(row);
        if (AssemblePrintData(data, project.graduates.at(row), subjects, project.settings,
                              ZPadSource::Fixed()))
            lines << CsvGraduateLine(data);
    }

    const QString path =
        AskSavePath(m_parent, QStringLiteral("Выберите файл для экспорта выпускников в формат CSV"),
                    kCsvFilter, QStringLiteral(".csv"));
    if (path.isEmpty())
        return;
    // The chosen path is checked against the class file and the loaded template before anything is
    // written.
    RefuseOutputOverInputs(path, m_document.path(), m_views.templatePath());
    WriteCsvFile(path, lines);
    m_views.tell(QStringLiteral("Выгружено в CSV: %1").arg(FileNameOf(path)));
}

void ProjectCommands::importCsv() {
    const QString path = AppDialogs().openFile(m_parent, kCsvFilter);
    if (path.isEmpty())
        return;
    const CsvImport import = ReadGraduatesCsv(path, m_document.subjectNames());
    if (!import.ok()) {
        // Nothing is added: the clerk corrects the file and imports it again.
        const QStringList problems = import.problemMessages();
        constexpr int kShown = 20;
        // Shows at most kShown problems. For example, 27 problems show the first 20 lines followed
        // by "... и ещё 7".
        QString text = QStringLiteral("Выпускники не добавлены: в файле есть ошибки.\n\n") +
                       problems.mid(0, kShown).join(u'\n');
        if (problems.size() > kShown)
            text += QStringLiteral("\n... и ещё %1").arg(problems.size() - kShown);
        AppDialogs().error(m_parent, text);
        return;
    }
    if (import.graduates.isEmpty()) {
        AppDialogs().message(m_parent, QStringLiteral("В файле нет ни одного выпускника."));
        return;
    }
    CsvImportDialog dialog(import, m_parent);
    if (!dialog.confirm())
        return;
    // addGraduates returns the row of the first graduate added. For example, 3 graduates added at
    // row 25 select rows 25 to 27.
    const int first =
        m_document.addGraduates(import.graduates, QStringLiteral("импорт выпускников из CSV"));
    m_views.showGraduates();
    m_views.selectGraduates(first, first + int(import.graduates.size()) - 1);
    m_views.tell(QStringLiteral("Добавлено выпускников: %1").arg(import.graduates.size()));
}
