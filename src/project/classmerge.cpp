/*
 * Compares one class against a base and merges two versions that both started from that base. Each
 * graduate is keyed by his simplified name plus the number of earlier namesakes, and the key is
 * mapped to his record line. ChangesOf sorts the keys of one side into added, removed and changed
 * sets. CompareClasses turns those sets into short names for display. MergeClasses computes the
 * sets for both sides and gathers every conflict; only when there are none does it build the
 * merged list. ClassDifferenceText puts both sides' changes and any conflict into one text.
 */
#include "project/classmerge.h"

#include <QHash>
#include <QSet>

#include "base/russianplural.h"

namespace {

// A graduate's key: his name, and how many graduates of the same name come before him.
QStringList KeysOf(const QVector<GraduateEntry>& graduates) {
    // The counter is kept per name: two graduates both named "Белов Иван" get the keys "Белов
    // Иван\n0" and "Белов Иван\n1", so keys within one list never repeat.
    QHash<QString, int> seen;
    QStringList keys;
    keys.reserve(graduates.size());
    for (const GraduateEntry& graduate : graduates) {
        // Simplifying means that extra or doubled spaces in a name do not change the key.
        const QString name = graduate.displayName.simplified();
        keys << name + u'\n' + QString::number(seen[name]++);
    }
    return keys;
}

// The record line of each graduate by his key.
QHash<QString, QString> LinesByKey(const QVector<GraduateEntry>& graduates) {
    // The keys line up with `graduates` by index, because KeysOf gives one key per entry in order.
    const QStringList keys = KeysOf(graduates);
    QHash<QString, QString> lines;
    for (int i = 0; i < keys.size(); ++i)
        lines.insert(keys.at(i), graduates.at(i).recordLine);
    return lines;
}

// The key's part before the newline is the name; the namesake counter is dropped from the display.
QString NameOfKey(const QString& key) {
    return ShortGraduateName(key.section(u'\n', 0, 0));
}

// One side's changes against the base, by key.
struct SideChanges {
    QSet<QString> added;
    QSet<QString> removed;
    QSet<QString> changed;
    bool touches(const QString& key) const {
        return added.contains(key) || removed.contains(key) || changed.contains(key);
    }
    bool touchesGraduates() const {
        return !added.isEmpty() || !removed.isEmpty() || !changed.isEmpty();
    }
};

// A key present on both sides with the same line lands in none of the sets.
SideChanges ChangesOf(const QHash<QString, QString>& base, const QHash<QString, QString>& side) {
    SideChanges changes;
    for (auto it = side.begin(); it != side.end(); ++it) {
        const auto was = base.constFind(it.key());
        if (was == base.end())
            changes.added.insert(it.key());
        else if (*was != it.value())
            changes.changed.insert(it.key());
    }
    for (auto it = base.begin(); it != base.end(); ++it)
        if (!side.contains(it.key()))
            changes.removed.insert(it.key());
    return changes;
}

// The short names of `keys` in the order of `order`.
QStringList NamesInOrder(const QSet<QString>& keys, const QStringList& order) {
    QStringList names;
    QSet<QString> named;
    // The `named` set stops a key from being listed twice when `order` contains it twice, as it
    // does with the concatenated orders in MergeClasses.
    for (const QString& key : order)
        if (keys.contains(key) && !named.contains(key)) {
            named.insert(key);
            names << NameOfKey(key);
        }
    return names;
}

// "добавлен Белов И. П.; удалены Орлова А. С., Титов В. В.; главные установки изменены".
QString ChangesText(const ClassChanges& changes) {
    QStringList parts;
    const struct {
        const QStringList& names;
        const char* one;
        const char* several;
    } lists[] = {{changes.added, "добавлен", "добавлены"},
                 {changes.removed, "удалён", "удалены"},
                 {changes.changed, "изменён", "изменены"}};
    // A list with exactly one name takes the singular word, and a longer list takes the plural.
    for (const auto& list : lists)
        if (!list.names.isEmpty())
            parts << QString::fromUtf8(list.names.size() == 1 ? list.one : list.several) + u' ' +
                         SomeNamesText(list.names, 5);
    if (changes.settingsChanged)
        parts << QStringLiteral("изменены главные установки");
    if (changes.subjectsChanged)
        parts << QStringLiteral("изменён список предметов");
    return parts.isEmpty() ? QStringLiteral("ничего не изменено")
                           : parts.join(QStringLiteral("; "));
}

// Settings or subjects: the side that changed them, or a conflict when both did, differently.
template <typename T>
bool MergeValue(const T& base, const T& mine, const T& theirs, T& result) {
    // Both sides equal, or theirs unchanged, gives mine; mine unchanged gives theirs. Otherwise
    // both changed the value differently: the result is left unset and false is returned. For
    // example base 1, mine 1, theirs 2 gives 2.
    if (mine == theirs || theirs == base) {
        result = mine;
        return true;
    }
    if (mine == base) {
        result = theirs;
        return true;
    }
    return false;
}

}  // namespace

QString ShortGraduateName(const QString& displayName) {
    // The first word is kept, and up to two more words become initials; any further words are
    // dropped. For example "A Bb Cc Dd" gives "A B. C.".
    const QStringList parts = displayName.simplified().split(u' ', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QStringLiteral("(без имени)");
    QString name = parts.first();
    for (int i = 1; i < parts.size() && i < 3; ++i)
        name += u' ' + parts.at(i).left(1) + u'.';
    return name;
}

ClassChanges CompareClasses(const ProjectData& base, const ProjectData& side) {
    const SideChanges changes = ChangesOf(LinesByKey(base.graduates), LinesByKey(side.graduates));
    const QStringList sideOrder = KeysOf(side.graduates);
    ClassChanges result;
    result.added = NamesInOrder(changes.added, sideOrder);
    result.changed = NamesInOrder(changes.changed, sideOrder);
    // Removed keys are absent from the side, so they are named in the base's order.
    result.removed = NamesInOrder(changes.removed, KeysOf(base.graduates));
    result.settingsChanged = !(side.settings == base.settings);
    result.subjectsChanged = side.subjectsText != base.subjectsText;
    return result;
}

ClassMerge MergeClasses(const ProjectData& base, const ProjectData& mine,
                        const ProjectData& theirs) {
    const QHash<QString, QString> baseLines = LinesByKey(base.graduates);
    const QHash<QString, QString> myLines = LinesByKey(mine.graduates);
    const QHash<QString, QString> theirLines = LinesByKey(theirs.graduates);
    const SideChanges my = ChangesOf(baseLines, myLines);
    const SideChanges their = ChangesOf(baseLines, theirLines);
    const QStringList myOrder = KeysOf(mine.graduates);
    const QStringList theirOrder = KeysOf(theirs.graduates);

    ClassMerge merge;
    QStringList conflicts;
    // A graduate both sides touched is merged only when both left him the same.
    QSet<QString> both;
    // My keys plus the base's keys cover everything this side touched. A missing line reads as
    // empty, so one side removing a graduate while the other changes him is a conflict, but both
    // removing him, or both adding the same line, is not.
    for (const QString& key : myOrder + baseLines.keys())
        if (my.touches(key) && their.touches(key) && myLines.value(key) != theirLines.value(key))
            both.insert(key);
    const QStringList bothNames = NamesInOrder(both, KeysOf(base.graduates) + theirOrder);
    if (!bothNames.isEmpty())
        conflicts << QStringLiteral("%1 %2 и здесь, и в другой программе")
                         .arg(SomeNamesText(bothNames, 5), bothNames.size() == 1
                                                               ? QStringLiteral("изменён")
                                                               : QStringLiteral("изменены"));
    // On a conflict, `result` may already hold the merged settings; callers must go by `merged`.
    if (!MergeValue(base.settings, mine.settings, theirs.settings, merge.result.settings))
        conflicts << QStringLiteral("главные установки изменены и здесь, и в другой программе");
    // When the subject lists merge cleanly, a change to them on one side still conflicts with any
    // graduate change on the other side.
    if (!MergeValue(base.subjectsText, mine.subjectsText, theirs.subjectsText,
                    merge.result.subjectsText))
        conflicts << QStringLiteral("список предметов изменён и здесь, и в другой программе");
    else if ((mine.subjectsText != base.subjectsText && their.touchesGraduates()) ||
             (theirs.subjectsText != base.subjectsText && my.touchesGraduates()))
        conflicts << QStringLiteral(
            "в одной программе изменён список предметов, а в другой — "
            "выпускники, чьи оценки идут по этому списку");
    // The graduates are merged only when there are no conflicts at all, so a partial merge is
    // never returned.
    if (!conflicts.isEmpty()) {
        merge.conflict = conflicts.join(QStringLiteral("; "));
        return merge;
    }

    // This window's list in its order, with what the other side changed and removed.
    for (int i = 0; i < myOrder.size(); ++i) {
        const QString& key = myOrder.at(i);
        if (their.removed.contains(key))
            continue;
        // Index i into mine.graduates matches myOrder, since both come from the same list.
        GraduateEntry entry = mine.graduates.at(i);
        // Taking their entry cannot lose a change of mine: a graduate that both sides touched with
        // different lines was already rejected above as a conflict.
        if (their.changed.contains(key))
            entry = theirs.graduates.at(theirOrder.indexOf(key));
        merge.result.graduates.append(entry);
    }
    // Then the graduates the other side added, in its order, unless this side added the same.
    for (int i = 0; i < theirOrder.size(); ++i)
        if (their.added.contains(theirOrder.at(i)) && !my.added.contains(theirOrder.at(i)))
            merge.result.graduates.append(theirs.graduates.at(i));
    merge.merged = true;
    return merge;
}

QString ClassDifferenceText(const ProjectData& base, const ProjectData& mine,
                            const ProjectData& theirs, const ClassMerge& merge) {
    // The disk holds the other program's version (theirs), and the window holds mine.
    QString text = QStringLiteral("На диске %1, в окне %2.\nДругая программа: %3\nВ этом окне: %4")
                       .arg(GraduateCountText(theirs.graduates.size()),
                            GraduateCountText(mine.graduates.size()),
                            ChangesText(CompareClasses(base, theirs)),
                            ChangesText(CompareClasses(base, mine)));
    // The conflict text is added only when the merge failed.
    if (!merge.merged)
        text += QStringLiteral("\nОбъединить нельзя: %1.").arg(merge.conflict);
    return text;
}
