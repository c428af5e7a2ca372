#include "print/printerqueue.h"

#include <QElapsedTimer>
#include <QSizeF>
#include <QThread>
#include <QVector>

#include "base/apperror.h"

#ifdef BLANKOVED_HAVE_CUPS
#include <cups/cups.h>
#include <cups/ppd.h>
#include <unistd.h>

#include <cmath>
#include <memory>
#endif

SheetMargins TurnedForLandscape(const SheetMargins& portrait) {
    SheetMargins m;
    m.left = portrait.bottom;
    m.top = portrait.left;
    m.right = portrait.top;
    m.bottom = portrait.right;
    return m;
}

#ifdef BLANKOVED_HAVE_CUPS

namespace {

struct DestDeleter {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestDeleter>;

DestPtr namedDest(const QString& queue) {
    const QByteArray name = queue.toLocal8Bit();
    return DestPtr(
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.isEmpty() ? nullptr : name.constData(), nullptr));
}

constexpr double kMmPerPoint = 25.4 / 72.0;

// The PPD's page of the sheet's size: by its name ("A4") or else by its dimensions in points.
// The PPD interface is CUPS' older one, and the only one that gives the imageable area in the
// PPD's own points rather than rounded to hundredths of a millimetre.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
bool ppdMargins(const QString& queue, const QPageSize& size, SheetMargins& margins) {
    const char* fetched = cupsGetPPD2(CUPS_HTTP_DEFAULT, queue.toLocal8Bit().constData());
    if (!fetched)
        return false;
    const QByteArray path(fetched);
    ppd_file_t* ppd = ppdOpenFile(path.constData());
    unlink(path.constData());
    if (!ppd)
        return false;
    const ppd_size_t* page = ppdPageSize(ppd, size.key().toLatin1().constData());
    const QSizeF points = size.size(QPageSize::Point);
    for (int i = 0; !page && i < ppd->num_sizes; ++i)
        if (std::fabs(ppd->sizes[i].width - points.width()) < 1 &&
            std::fabs(ppd->sizes[i].length - points.height()) < 1)
            page = &ppd->sizes[i];
    if (page) {
        margins.left = page->left * kMmPerPoint;
        margins.bottom = page->bottom * kMmPerPoint;
        margins.right = (page->width - page->right) * kMmPerPoint;
        margins.top = (page->length - page->top) * kMmPerPoint;
    }
    ppdClose(ppd);
    return page != nullptr;
}
#pragma GCC diagnostic pop

// A driverless queue has no PPD: its media margins come in hundredths of a millimetre.
bool mediaMargins(cups_dest_t* dest, const QPageSize& size, SheetMargins& margins) {
    cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
    if (!info)
        return false;
    const QSizeF mm = size.size(QPageSize::Millimeter);
    cups_size_t media = {};
    const bool found =
        cupsGetDestMediaBySize(CUPS_HTTP_DEFAULT, dest, info, qRound(mm.width() * 100),
                               qRound(mm.height() * 100), CUPS_MEDIA_FLAGS_DEFAULT, &media);
    cupsFreeDestInfo(info);
    if (!found)
        return false;
    margins.left = media.left / 100.0;
    margins.bottom = media.bottom / 100.0;
    margins.right = media.right / 100.0;
    margins.top = media.top / 100.0;
    return true;
}

}  // namespace

SheetMargins QueueMargins(const QString& queue, const QPageSize& size) {
    SheetMargins margins;
    if (queue.isEmpty())
        return margins;
    const DestPtr dest = namedDest(queue);
    if (!dest)
        return margins;
    if (!ppdMargins(queue, size, margins))
        mediaMargins(dest.get(), size, margins);
    return margins;
}

QString CheckPrinterQueue(const QString& queue) {
    const DestPtr dest = namedDest(queue);
    if (!dest) {
        if (queue.isEmpty())
            throw AppError(
                QStringLiteral("Принтер по умолчанию не выбран: укажите очередь "
                               "печати в --printer=ОЧЕРЕДЬ."));
        throw AppError(QStringLiteral("Нет принтера «%1».").arg(queue));
    }
    const QString name = QString::fromLocal8Bit(dest->name);
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    if (state && QByteArray(state) == "5")
        throw AppError(QStringLiteral("Принтер «%1» остановлен.").arg(name));
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    if (accepting && QByteArray(accepting) == "false")
        throw AppError(QStringLiteral("Принтер «%1» не принимает заданий.").arg(name));
    return name;
}

namespace {

// This user's jobs on the queue newer than `after`, in any state.
QVector<cups_job_t> jobsAfter(const QString& queue, int after) {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toLocal8Bit().constData(), 1,
                                   CUPS_WHICHJOBS_ALL);
    QVector<cups_job_t> newer;
    for (int i = 0; i < count; ++i)
        if (jobs[i].id > after)
            newer.append(jobs[i]);
    // The strings of the jobs are freed with them; only ids and states are kept.
    for (cups_job_t& job : newer)
        job.dest = job.title = job.user = job.format = nullptr;
    cupsFreeJobs(count, jobs);
    return newer;
}

// What happened to a job that will not print without the clerk, or nothing for one that is
// printed, printing or waiting its turn.
QString failedJobWord(ipp_jstate_t state) {
    switch (state) {
        case IPP_JSTATE_ABORTED:
            return QStringLiteral("прервано");
        case IPP_JSTATE_CANCELED:
            return QStringLiteral("отменено");
        case IPP_JSTATE_STOPPED:
            return QStringLiteral("остановлено");
        default:
            return QString();
    }
}

bool printerStopped(const QString& queue) {
    const DestPtr dest = namedDest(queue);
    const char* state =
        dest ? cupsGetOption("printer-state", dest->num_options, dest->options) : nullptr;
    return state && QByteArray(state) == "5";
}

}  // namespace

int NewestQueueJob(const QString& queue) {
    int newest = 0;
    for (const cups_job_t& job : jobsAfter(queue, 0))
        newest = qMax(newest, job.id);
    return newest;
}

namespace {

// "13" or "13, 14 и 15".
QString jobList(const QStringList& ids) {
    if (ids.size() < 2)
        return ids.join(QString());
    return ids.mid(0, ids.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" и ") +
           ids.last();
}

// What became of the jobs still in the queue. A stopped printer keeps them until it is started
// again; on a running one they are still on their way, and nothing is promised of them.
QString waitingJobsNote(const QVector<int>& waiting, bool printerStopped) {
    if (waiting.isEmpty())
        return QString();
    QStringList ids;
    for (const int id : waiting)
        ids << QString::number(id);
    const bool one = waiting.size() == 1;
    const QString jobs = one ? QStringLiteral("задание") : QStringLiteral("задания");
    const QString them = one ? QStringLiteral("его") : QStringLiteral("их");
    if (printerStopped)
        return QStringLiteral(
                   " В очереди ещё %1 %2: %3 напечатаются, когда принтер снова "
                   "запустят; если эти листы будут печататься заново, сначала удалите "
                   "%4 из очереди.")
            .arg(jobs, jobList(ids), one ? QStringLiteral("оно") : QStringLiteral("они"), them);
    return QStringLiteral(
               " В очереди ещё %1 %2, %3 не напечатаны; если эти листы будут "
               "печататься заново, сначала удалите %4 из очереди.")
        .arg(jobs, jobList(ids), one ? QStringLiteral("лист пока") : QStringLiteral("листы пока"),
             them);
}

// The jobs that will not print without the clerk, each with what became of it: "Задание 9
// очереди «q» остановлено" or "Задания 9 (остановлено) и 10 (прервано) очереди «q»".
QString failedJobsText(const QVector<const cups_job_t*>& failed, const QString& queue) {
    if (failed.size() == 1)
        return QStringLiteral(
                   "Задание %1 очереди «%2» %3: лист не напечатан или напечатан не "
                   "полностью.")
            .arg(failed.first()->id)
            .arg(queue, failedJobWord(failed.first()->state));
    QStringList ids;
    for (const cups_job_t* job : failed)
        ids << QStringLiteral("%1 (%2)").arg(job->id).arg(failedJobWord(job->state));
    return QStringLiteral(
               "Задания %1 очереди «%2»: листы не напечатаны или напечатаны не "
               "полностью.")
        .arg(jobList(ids), queue);
}

}  // namespace

bool QueueJobsPrinted(const QString& queue, int after, bool lastLook) {
    const QVector<cups_job_t> jobs = jobsAfter(queue, after);
    int done = 0;
    QVector<const cups_job_t*> failed;
    QVector<int> waiting;
    for (const cups_job_t& job : jobs) {
        if (!failedJobWord(job.state).isEmpty())
            failed.append(&job);
        else if (job.state == IPP_JSTATE_COMPLETED)
            ++done;
        else
            waiting.append(job.id);
    }
    if (done == jobs.size())
        return true;
    const bool stopped = printerStopped(queue);
    const QString printed =
        jobs.size() > 1 ? QStringLiteral(" Напечатано %1 из %2 листов.").arg(done).arg(jobs.size())
                        : QString();
    // A failed job is reported once the others have come to an end as well (a queue whose filter
    // fails stops one job after another and goes on to the next), once the stopped printer holds
    // them, or at the run's last look: the message then says what became of every sheet.
    if (!failed.isEmpty() && (waiting.isEmpty() || stopped || lastLook))
        throw AppError(failedJobsText(failed, queue) + printed + waitingJobsNote(waiting, stopped));
    if (stopped)
        throw AppError(QStringLiteral("Принтер «%1» остановлен: напечатано %2 из %3 листов.")
                           .arg(queue)
                           .arg(done)
                           .arg(jobs.size()) +
                       waitingJobsNote(waiting, stopped));
    return false;
}

bool WaitForQueueJobs(const QString& queue, int after, int waitMs) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const bool lastLook = waited.elapsed() >= waitMs;
        if (QueueJobsPrinted(queue, after, lastLook))
            return true;
        if (lastLook)
            return false;
        QThread::msleep(200);
    }
}

#else

int NewestQueueJob(const QString&) {
    return 0;
}

bool QueueJobsPrinted(const QString&, int, bool) {
    return true;
}

bool WaitForQueueJobs(const QString&, int, int) {
    return true;
}

SheetMargins QueueMargins(const QString&, const QPageSize&) {
    return SheetMargins();
}

QString CheckPrinterQueue(const QString& queue) {
    Q_UNUSED(queue);
    throw AppError(QStringLiteral("Печать на принтер из командной строки здесь недоступна."));
}

#endif
