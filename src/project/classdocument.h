#pragma once

#include <QObject>
#include <QStringList>
#include <QUndoStack>
#include <QVector>
#include <memory>
#include <optional>

#include "base/textfile.h"
#include "project/classfilesidentity.h"
#include "project/classsession.h"
#include "project/projectfiles.h"
#include "records/graduaterecord.h"

class ClassOpenMark;

// The open class: its school settings (the print offsets with them), its subject list and its
// graduates as values, the project file it came from, and whether it has changed since it was
// opened or saved. The windows are views over it: they show what it holds and send every change
// through it, so that "changed" is decided here alone and every change can be undone.
//
// Each graduate is kept as its record line was read (GraduateEntry), so that a class opened and
// saved unchanged is written back byte for byte; the windows get and give GraduateRecord values.
//
// Every change is one command on the undo stack; the class counts as changed exactly while the
// stack is away from the state of the last open or save. Typing in one field makes one command
// that grows with each key (the same `mergeKey`), not one per key.
class ClassDocument : public QObject {
    Q_OBJECT
  public:
    explicit ClassDocument(QObject* parent = nullptr);
    ~ClassDocument() override;

    // --- What the class holds ---
    const SchoolSettings& settings() const { return m_settings; }
    // The subject list exactly as typed, and its non-empty lines: the subjects in certificate
    // order.
    const QString& subjectsText() const { return m_subjectsText; }
    QStringList subjectNames() const { return SubjectLines(m_subjectsText); }
    const QVector<GraduateEntry>& graduates() const { return m_graduates; }
    int graduateCount() const { return int(m_graduates.size()); }
    GraduateRecord graduate(int row) const { return GraduateRecordOf(m_graduates.at(row)); }
    // "Фамилия Имя Отчество" of a row, as the list shows it.
    const QString& graduateName(int row) const { return m_graduates.at(row).displayName; }
    // Everything a save writes, in the form the files take it.
    ProjectData projectData() const;

    // --- Its files ---
    const QString& path() const { return m_path; }  // empty until opened or saved
    QString fileName() const;                       // as the title shows it
    // Names the class's file without reading or writing it (opening and saving do it
    // themselves); an empty path makes the class one that was never saved.
    void setPath(const QString& path);
    bool isModified() const { return !m_undo.isClean(); }
    QUndoStack& undoStack() { return m_undo; }

    // A new class: the texts, the subjects and the graduates emptied, the print offsets and the
    // three modes kept from the class before; no file, nothing changed, nothing to undo.
    void clear();
    // Reads the class at `path` whole before anything of the open class changes: a file that
    // cannot be read throws AppError and leaves the open class as it was. The files read as UTF-8
    // are added to `convertedFiles` when given.
    void open(const QString& path, QStringList* convertedFiles = nullptr);
    // Puts a whole class in place as if it had just been read: nothing to undo, nothing changed,
    // the path kept.
    void replaceClass(const SchoolSettings& settings, const QString& subjectsText,
                      const QVector<GraduateEntry>& graduates);
    // Writes the four files at the class's path, or at `path` and moves the class there once
    // they are written. Throws AppError; a failed save changes nothing of the document. A save
    // at the class's own path refuses (AppError) when another program changed its files since
    // they were read or last saved here, unless `overChanges` says the clerk chose to save over
    // them.
    void save(bool overChanges = false);
    void saveAs(const QString& path);

    // The class as it was read or last saved here: what this window and another program that
    // wrote the files since both started from.
    const ProjectData& savedData() const { return m_saved; }
    // The class as its files hold it now, read whole under the class's lock, with what they were
    // then; what the reading could not take whole is in `problems`.
    struct DiskClass {
        ProjectData data;
        ClassFilesIdentity files;
        QVector<ReadProblem> problems;
    };
    DiskClass readFromDisk() const;
    // Puts `merged` in place of the class after another program wrote `disk`: the files count as
    // read now (a save writes over them without asking again) and the class as changed. The
    // history of changes is emptied, so that no "Отменить" leads back to a class without the
    // other program's changes that a save would then write over them.
    void takeMerged(const DiskClass& disk, const ProjectData& merged);
    // The other windows or copies of the program that have this class open (ClassOpenMark).
    QStringList openElsewhere() const;

    // The class's files that another program changed (or removed, or created) since they were
    // read or last saved here; none for a class without files.
    QVector<InputFile> changedFiles() const { return ChangedClassFiles(m_files); }
    // What the reading of the class's files could not take whole (a stray end-of-file mark, a
    // lone CR, a subject holding a separator): saving over those files would lose it, so the
    // window asks first. Empty once the class is saved.
    const QVector<ReadProblem>& readProblems() const { return m_readProblems; }

    // --- Changes (each one undoable step) ---
    // `what` names the step in the "Правка" menu. Commands with the same non-zero `mergeKey`
    // following each other make one step.
    void setSettings(const SchoolSettings& settings, const QString& what, int mergeKey = 0);
    void setSubjectsText(const QString& text, int mergeKey = 0);
    // Adds graduates at the end; returns the row of the first one.
    int addGraduates(const QVector<GraduateRecord>& graduates, const QString& what);
    int addGraduate(const GraduateRecord& graduate);
    void replaceGraduate(int row, const GraduateRecord& graduate);
    void removeGraduate(int row);
    // Gives the subject of the list line `from` the name `to`, in the list and in the grades of
    // every graduate, as one step; false when no list line is `from`.
    bool renameSubject(const QString& from, const QString& to);
    // Puts the graduates in name order; returns where the graduate of `followRow` went.
    int sortGraduates(int followRow);

    // A panel begins to be edited: typing from now on never joins a step made before, and
    // revertTo() with the number returned takes back everything done since.
    int startEditing();
    void revertTo(int step);

    // --- What the print windows were left with (for the session, never in the files) ---
    // The whole-class print that has not run to its end; nothing once it has, or when the clerk
    // starts afresh. Its graduates follow the list's changes.
    const std::optional<ClassPrintPlan>& classPrintPlan() const { return m_classPrintPlan; }
    void setClassPrintPlan(const std::optional<ClassPrintPlan>& plan) { m_classPrintPlan = plan; }
    // The register's first number and classes as the clerk last printed it.
    const RegisterSetup& registerSetup() const { return m_registerSetup; }
    void setRegisterSetup(const RegisterSetup& setup) { m_registerSetup = setup; }

    // Keys for setSettings and setSubjectsText: one per field the clerk types in.
    enum MergeKey { NoMerge = 0, SubjectsKey = 1, OffsetXKey, OffsetYKey, SettingsTextKey = 100 };

  signals:
    void settingsChanged();
    void subjectsChanged();
    // The graduates list changes: each change is announced before and after, as lists shown in
    // a window need. The whole list is replaced on opening, clearing and sorting.
    void graduatesAboutToBeReset();
    void graduatesReset();
    void graduatesAboutToBeInserted(int first, int last);
    void graduatesInserted(int first, int last);
    void graduateReplaced(int row);
    void graduateAboutToBeRemoved(int row);
    void graduateRemoved(int row);
    // The path (and so the file name) changed: opened, saved under a new name, cleared.
    void pathChanged();
    void modifiedChanged(bool modified);

  private:
    friend class GraduateListCommand;
    template <typename T>
    friend class ValueCommand;
    int editing() const { return m_editing; }

    void applySettings(const SchoolSettings& settings);
    void applySubjects(const QString& text);
    void applyGraduates(const QVector<GraduateEntry>& graduates);
    void insertGraduates(int row, const QVector<GraduateEntry>& graduates);
    void eraseGraduates(int row, int count);
    void putGraduate(int row, const GraduateEntry& graduate);
    void resetHistory();
    // Another class: what the print windows were left with belonged to the one before.
    void forgetPrintWindows();
    // The class at `path` is open here from now on (ClassOpenMark).
    void markOpen(const QString& path);

    SchoolSettings m_settings;
    QString m_subjectsText;
    QVector<GraduateEntry> m_graduates;
    QString m_path;
    ClassFilesIdentity m_files;                 // the files as read or last saved here
    ProjectData m_saved;                        // the class as read or last saved here
    std::unique_ptr<ClassOpenMark> m_openMark;  // while the class at m_path is open here
    QVector<ReadProblem> m_readProblems;
    QUndoStack m_undo;
    std::optional<ClassPrintPlan> m_classPrintPlan;
    RegisterSetup m_registerSetup;
    int m_editing = 0;  // the editing a new step belongs to (steps join only within one)
};
