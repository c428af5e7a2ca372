/*
 * Holds the open class's settings, subject text and graduates and puts each edit on the undo
 * stack. The public change methods push a ValueCommand or GraduateListCommand; their redo and undo
 * call the private apply, insert, erase and put methods, which change the value and emit the
 * signals. Opening reads the whole class before touching anything, then replaceClass puts it in
 * place and empties the history. Saving writes through SaveClass and marks the stack clean, so
 * isModified follows the stack's clean state. m_saved and m_files keep what was last read or
 * saved, as the base for spotting other programs' changes.
 */
#include "project/classdocument.h"

#include <QFile>
#include <QUndoCommand>

#include "base/classlock.h"
#include "base/classopenmark.h"
#include "base/paths.h"
#include "records/nameorder.h"

// A change of one part of the class held as its value before and after. Two changes with the same
// key in a row become one step; a step that ends where it began disappears.
template <typename T>
class ValueCommand : public QUndoCommand {
  public:
    using Apply = void (ClassDocument::*)(const T&);
    // The editing number is taken when the command is made. A command made after startEditing
    // carries a higher number, so it never merges into a step from before.
    ValueCommand(ClassDocument& document, Apply apply, const QString& what, int key, T before,
                 T after)
        : QUndoCommand(what),
          m_document(document),
          m_apply(apply),
          m_key(key),
          m_editing(document.editing()),
          m_before(std::move(before)),
          m_after(std::move(after)) {}

    void undo() override { (m_document.*m_apply)(m_before); }
    void redo() override { (m_document.*m_apply)(m_after); }
    // QUndoStack tries a merge only between commands with equal ids other than -1, so key 0
    // (NoMerge) never merges.
    int id() const override { return m_key > 0 ? m_key : -1; }
    // Typing "1" then "12" in the OffsetX field: the first command holds before "" and after "1";
    // the merge keeps before "" and takes after "12". Erasing back to "" makes after equal before,
    // and the stack drops the obsolete step.
    bool mergeWith(const QUndoCommand* other) override {
        // A command of another value type fails the cast, so only same-type changes join.
        const auto* next = dynamic_cast<const ValueCommand<T>*>(other);
        if (!next || next->m_key != m_key || next->m_editing != m_editing)
            return false;
        m_after = next->m_after;
        setObsolete(m_after == m_before);
        return true;
    }

  private:
    ClassDocument& m_document;
    Apply m_apply;
    int m_key;
    int m_editing;
    T m_before;
    T m_after;
};

// A change of the graduates list: some graduates inserted, removed or replaced at a row, or the
// whole list put in another order.
class GraduateListCommand : public QUndoCommand {
  public:
    enum class Kind { Insert, Remove, Replace, Whole };
    GraduateListCommand(ClassDocument& document, Kind kind, const QString& what, int row,
                        QVector<GraduateEntry> before, QVector<GraduateEntry> after)
        : QUndoCommand(what),
          m_document(document),
          m_kind(kind),
          m_row(row),
          m_before(std::move(before)),
          m_after(std::move(after)) {}

    void redo() override { apply(m_before, m_after, m_kind); }
    // Insert and Remove are each other's reverse. Undoing an Insert removes as many rows as it
    // inserted (from is m_after), and undoing a Remove inserts m_before back at the same row.
    void undo() override {
        const Kind reverse = m_kind == Kind::Insert   ? Kind::Remove
                             : m_kind == Kind::Remove ? Kind::Insert
                                                      : m_kind;
        apply(m_after, m_before, reverse);
    }

  private:
    void apply(const QVector<GraduateEntry>& from, const QVector<GraduateEntry>& to, Kind kind) {
        switch (kind) {
            case Kind::Insert:
                m_document.insertGraduates(m_row, to);
                break;
            case Kind::Remove:
                // For a Remove redo, from is m_before, so the count is the number of graduates
                // removed.
                m_document.eraseGraduates(m_row, int(from.size()));
                break;
            case Kind::Replace:
                // A Replace holds exactly one graduate on each side, so first() is that graduate.
                m_document.putGraduate(m_row, to.first());
                break;
            case Kind::Whole:
                m_document.applyGraduates(to);
                break;
        }
    }

    ClassDocument& m_document;
    Kind m_kind;
    int m_row;
    QVector<GraduateEntry> m_before;  // Insert: none; Remove and Replace: the graduates at m_row
    QVector<GraduateEntry> m_after;   // Insert and Replace: the new ones; Remove: none
};

// The document counts as modified exactly while the stack is not clean, so each clean change is
// passed on inverted.
ClassDocument::ClassDocument(QObject* parent) : QObject(parent) {
    connect(&m_undo, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit modifiedChanged(!clean); });
}

ClassDocument::~ClassDocument() {
    // A document going away tells no one: the windows that listen may be half destroyed
    // themselves (the main window owns its document), and emptying the history would otherwise
    // announce "saved".
    blockSignals(true);
    m_undo.blockSignals(true);
    // The commands point back at the document: they go first.
    m_undo.clear();
}

ProjectData ClassDocument::projectData() const {
    ProjectData data;
    data.settings = m_settings;
    data.subjectsText = m_subjectsText;
    data.graduates = m_graduates;
    return data;
}

QString ClassDocument::fileName() const {
    return m_path.isEmpty() ? QString() : FileNameOf(m_path);
}

// Afterwards the stack is empty and clean, so isModified is false. The signal is sent only when
// that is a change.
void ClassDocument::resetHistory() {
    const bool wasModified = isModified();
    m_undo.clear();
    m_undo.setClean();
    if (wasModified)
        emit modifiedChanged(false);
}

// ClearProject runs on a copy of the current settings, which is how the offsets and modes survive.
// The values are set directly rather than by commands, and the emptied class becomes m_saved, the
// base for later changes.
void ClassDocument::clear() {
    ProjectData data;
    data.settings = m_settings;
    ClearProject(data);
    applySettings(data.settings);
    applySubjects(QString());
    applyGraduates({});
    setPath(QString());
    m_files = ClassFilesIdentity();
    m_saved = projectData();
    m_openMark.reset();
    m_readProblems.clear();
    forgetPrintWindows();
    resetHistory();
}

void ClassDocument::forgetPrintWindows() {
    m_classPrintPlan.reset();
    m_registerSetup = RegisterSetup();
}

namespace {

// The class at `path` read whole under its lock, so that what is remembered of the files is what
// was read. A fresh class keeps the offsets and modes of `current` until its own settings file is
// read.
ClassDocument::DiskClass ReadClassAt(const QString& path, const SchoolSettings& current,
                                     QStringList* convertedFiles) {
    // Reading and capturing the file identity happen under one lock, which is released when the
    // function returns. A throw from ReadProject leaves the caller's document untouched.
    ClassDocument::DiskClass disk;
    disk.data.settings = current;
    ClearProject(disk.data);
    const ClassLock lock(path);
    ReadProject(path, disk.data, convertedFiles, &disk.problems);
    disk.files = CaptureClassFiles(path);
    return disk;
}

}  // namespace

ClassDocument::DiskClass ClassDocument::readFromDisk() const {
    return ReadClassAt(m_path, m_settings, nullptr);
}

// replaceClass leaves the stack clean, and resetClean then makes it never clean, so the class
// shows as changed until saved. m_saved becomes the other program's version.
void ClassDocument::takeMerged(const DiskClass& disk, const ProjectData& merged) {
    replaceClass(merged.settings, merged.subjectsText, merged.graduates);
    m_saved = disk.data;
    m_files = disk.files;
    m_readProblems = disk.problems;
    m_undo.resetClean();
}

QStringList ClassDocument::openElsewhere() const {
    // The marks of other windows or copies, without this document's own.
    return m_path.isEmpty() ? QStringList() : ClassOpenMark::othersOf(m_path, m_openMark.get());
}

void ClassDocument::open(const QString& path, QStringList* convertedFiles) {
    // Everything is read first and may throw; only after that does the document change.
    const DiskClass disk = ReadClassAt(path, m_settings, convertedFiles);
    replaceClass(disk.data.settings, disk.data.subjectsText, disk.data.graduates);
    m_files = disk.files;
    m_saved = disk.data;
    m_readProblems = disk.problems;
    forgetPrintWindows();
    // markOpen runs before setPath so it can still compare the new path with the old one.
    markOpen(path);
    setPath(path);
}

void ClassDocument::markOpen(const QString& path) {
    // Reopening the same path keeps the existing mark. Otherwise the new mark replaces the old
    // one, which is destroyed.
    if (m_openMark && m_path == path)
        return;
    m_openMark = std::make_unique<ClassOpenMark>(path);
}

void ClassDocument::replaceClass(const SchoolSettings& settings, const QString& subjectsText,
                                 const QVector<GraduateEntry>& graduates) {
    applySettings(settings);
    applySubjects(subjectsText);
    applyGraduates(graduates);
    resetHistory();
}

void ClassDocument::save(bool overChanges) {
    // Passing the remembered identity lets SaveClass refuse when the files changed on disk;
    // nullptr skips that check. m_files and the other fields change only if SaveClass returns.
    m_files = SaveClass(m_path, projectData(), overChanges ? nullptr : &m_files);
    m_saved = projectData();
    m_readProblems.clear();
    m_undo.setClean();
}

void ClassDocument::saveAs(const QString& path) {
    // The class moves to the new name only once its four files are written there.
    m_files = SaveClass(path, projectData(), nullptr);
    m_saved = projectData();
    m_readProblems.clear();
    markOpen(path);
    setPath(path);
    m_undo.setClean();
}

void ClassDocument::setPath(const QString& path) {
    if (m_path == path)
        return;
    m_path = path;
    emit pathChanged();
}

// ---------------------------------------------------------------------------------------------
// Changes

int ClassDocument::startEditing() {
    // Raising the number stops merges with earlier steps. The stack index returned is what
    // revertTo needs.
    ++m_editing;
    return m_undo.index();
}

void ClassDocument::revertTo(int step) {
    // Only goes back. If the clerk has already undone past `step`, nothing changes.
    if (m_undo.index() > step)
        m_undo.setIndex(step);
}

void ClassDocument::setSettings(const SchoolSettings& settings, const QString& what, int mergeKey) {
    // An unchanged value pushes nothing, so no empty step appears in the menu.
    if (settings == m_settings)
        return;
    m_undo.push(new ValueCommand<SchoolSettings>(*this, &ClassDocument::applySettings, what,
                                                 mergeKey, m_settings, settings));
}

void ClassDocument::setSubjectsText(const QString& text, int mergeKey) {
    if (text == m_subjectsText)
        return;
    m_undo.push(new ValueCommand<QString>(*this, &ClassDocument::applySubjects,
                                          QStringLiteral("правка списка предметов"), mergeKey,
                                          m_subjectsText, text));
}

int ClassDocument::addGraduates(const QVector<GraduateRecord>& graduates, const QString& what) {
    // The row where the new graduates start, returned even when the list is empty and nothing is
    // pushed.
    const int row = graduateCount();
    QVector<GraduateEntry> entries;
    entries.reserve(graduates.size());
    for (const GraduateRecord& graduate : graduates)
        entries.append(GraduateEntryOf(graduate));
    if (!entries.isEmpty())
        m_undo.push(new GraduateListCommand(*this, GraduateListCommand::Kind::Insert, what, row, {},
                                            entries));
    return row;
}

int ClassDocument::addGraduate(const GraduateRecord& graduate) {
    return addGraduates({graduate}, QStringLiteral("добавление выпускника"));
}

void ClassDocument::replaceGraduate(int row, const GraduateRecord& graduate) {
    if (row < 0 || row >= graduateCount())
        return;
    m_undo.push(new GraduateListCommand(*this, GraduateListCommand::Kind::Replace,
                                        QStringLiteral("изменение выпускника"), row,
                                        {m_graduates.at(row)}, {GraduateEntryOf(graduate)}));
}

void ClassDocument::removeGraduate(int row) {
    if (row < 0 || row >= graduateCount())
        return;
    m_undo.push(new GraduateListCommand(*this, GraduateListCommand::Kind::Remove,
                                        QStringLiteral("удаление выпускника"), row,
                                        {m_graduates.at(row)}, {}));
}

bool ClassDocument::renameSubject(const QString& from, const QString& to) {
    QString text = m_subjectsText;
    // Lines are split on LF after folding CRLF, then joined back with CRLF when the text held any
    // CR.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    bool found = false;
    for (QString& line : lines)
        if (line == from) {
            line = to;
            found = true;
        }
    // Both checks come before beginMacro, so a refusal pushes nothing.
    if (!found || from == to)
        return false;
    // The subject-list change and every graduate replacement below form one undo step.
    m_undo.beginMacro(QStringLiteral("сокращение наименования предмета"));
    setSubjectsText(
        lines.join(m_subjectsText.contains(u'\r') ? QStringLiteral("\r\n") : QStringLiteral("\n")));
    for (int row = 0; row < graduateCount(); ++row) {
        GraduateRecord record = graduate(row);
        bool renamed = false;
        for (GradeEntry& grade : record.grades)
            if (grade.subject == from) {
                grade.subject = to;
                renamed = true;
            }
        if (renamed)
            replaceGraduate(row, record);
    }
    m_undo.endMacro();
    return true;
}

int ClassDocument::sortGraduates(int followRow) {
    QStringList names;
    names.reserve(m_graduates.size());
    for (const GraduateEntry& graduate : m_graduates)
        names.append(graduate.displayName);
    const QVector<int> order = SortedNameOrder(names);
    QVector<GraduateEntry> sorted;
    sorted.reserve(m_graduates.size());
    // Stays followRow when that row is not in the list, for example -1. With names [Петров,
    // Иванов] and followRow 0, the order is [1, 0] and 1 is returned.
    int followed = followRow;
    for (int i = 0; i < order.size(); ++i) {
        sorted.append(m_graduates.at(order.at(i)));
        if (order.at(i) == followRow)
            followed = i;
    }
    if (order.size() > 1)
        m_undo.push(new GraduateListCommand(*this, GraduateListCommand::Kind::Whole,
                                            QStringLiteral("сортировка списка"), 0, m_graduates,
                                            sorted));
    return followed;
}

// ---------------------------------------------------------------------------------------------
// What the commands do

void ClassDocument::applySettings(const SchoolSettings& settings) {
    m_settings = settings;
    emit settingsChanged();
}

void ClassDocument::applySubjects(const QString& text) {
    m_subjectsText = text;
    emit subjectsChanged();
}

void ClassDocument::applyGraduates(const QVector<GraduateEntry>& graduates) {
    emit graduatesAboutToBeReset();
    // The print plan is shown the old list before it is overwritten.
    if (m_classPrintPlan)
        m_classPrintPlan->followReplace(m_graduates, graduates);
    m_graduates = graduates;
    emit graduatesReset();
}

void ClassDocument::insertGraduates(int row, const QVector<GraduateEntry>& graduates) {
    emit graduatesAboutToBeInserted(row, row + int(graduates.size()) - 1);
    // Default entries open the gap, and the new graduates are copied over them.
    m_graduates.insert(row, graduates.size(), GraduateEntry());
    std::copy(graduates.begin(), graduates.end(), m_graduates.begin() + row);
    if (m_classPrintPlan)
        m_classPrintPlan->followInsert(row, int(graduates.size()));
    emit graduatesInserted(row, row + int(graduates.size()) - 1);
}

void ClassDocument::eraseGraduates(int row, int count) {
    // Rows are removed from the last to the first, so each row + i still names the same graduate
    // and each removal is announced singly. followRemove gets the count after that removal.
    for (int i = count - 1; i >= 0; --i) {
        emit graduateAboutToBeRemoved(row + i);
        m_graduates.remove(row + i);
        if (m_classPrintPlan)
            m_classPrintPlan->followRemove(row + i, graduateCount());
        emit graduateRemoved(row + i);
    }
}

void ClassDocument::putGraduate(int row, const GraduateEntry& graduate) {
    m_graduates[row] = graduate;
    emit graduateReplaced(row);
}
