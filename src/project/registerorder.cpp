/*
 * Reads, writes and formats the class's order of issue, kept in a small file beside the project
 * file. ReadRegisterOrder takes a missing file as an empty order and otherwise reads its first two
 * lines as date and number. WriteRegisterOrder builds the bytes first, then, under the class lock,
 * removes the file for an empty order or replaces it whole. RegisterOrderText joins only the parts
 * that hold something.
 */
#include "project/registerorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/apperror.h"
#include "base/classlock.h"
#include "base/pendingfile.h"
#include "base/textfile.h"
#include "project/projectfiles.h"

QString RegisterOrderPath(const QString& projectPath) {
    return projectPath + QLatin1Char('o');
}

RegisterOrder ReadRegisterOrder(const QString& projectPath) {
    const QString path = RegisterOrderPath(projectPath);
    // QFileInfo::exists() follows links and is false for a dangling one, so isSymLink() keeps such
    // a link from reading as "no order" and sends it on to the folder check.
    if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink())
        return {};
    // Links are followed to their end, which must be in the class's folder.
    RefuseLinkOutOfFolder(projectPath, path);
    TextLineReader lines = TextLineReader::open(path);
    RegisterOrder order;
    order.date = lines.next().trimmed();
    order.number = lines.next().trimmed();
    return order;
}

void WriteRegisterOrder(const QString& projectPath, const RegisterOrder& order) {
    const QString path = RegisterOrderPath(projectPath);
    const QByteArray bytes =
        order.isEmpty() ? QByteArray()
                        : EncodeTextLines({order.date.trimmed(), order.number.trimmed()}, path);
    // Under the class's lock, like the class's own files: one writer at a time.
    const ClassLock lock(projectPath);
    RefuseLinkOutOfFolder(projectPath, path);
    if (order.isEmpty()) {
        // A file already absent is no error: an empty order then leaves nothing to do.
        if (QFileInfo(path).exists() && !QFile::remove(path))
            throw AppError(QStringLiteral("Не удалось удалить файл «%1».").arg(path));
        return;
    }
    WriteFileAtomically(path, bytes);
}

QString RegisterOrderText(const RegisterOrder& order) {
    QStringList parts;
    // Each part is trimmed, so a date "20.06.2025" with a blank number gives "от 20.06.2025", and
    // two blanks give an empty string.
    if (!order.date.trimmed().isEmpty())
        parts << QStringLiteral("от ") + order.date.trimmed();
    if (!order.number.trimmed().isEmpty())
        parts << QStringLiteral("№ ") + order.number.trimmed();
    return parts.join(u' ');
}
